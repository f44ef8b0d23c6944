// Soldiers and hostages placed from their templates: freeing hostages (by distance and by the
// timed rescue), damage and death, the jump into the tank, steering, and the squad list that a
// soldier leaves however it goes.

#include "SquadTestWorld.h"

#include "framework/gameplay/Animation/AnimatorHelper.h"
#include "game/Weapons/WeaponController.h"
#include "platform/animation/Animator.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/World.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using Engine::Vector3;
using PlayerState = GameEnums::PlayerState;

namespace
{

// Places soldiers and hostages from their templates in a small world, runs frames and checks
// state, animation, position and membership of the manager's squad list. Units act through their
// own updates: a test changes the surroundings, such as a soldier's position or the manager's
// IsMoving, or calls a unit directly, and then needs a frame or more before the effect shows.
// Table tests rebuild the world for each row, so no unit of an earlier row counts in the next.
class PlayerTest : public Squad::Testing::SquadTestWorld
{
protected:
    static Engine::GameObject* Gun(const Player* unit)
    {
        // The path is part of the template's layout; Find's result is used unchecked, so renaming
        // one of these objects breaks the tests here.
        return unit->GetGameObject()->GetTransform()->Find("Body/Pivot/Gun")->GetGameObject();
    }
    static MWGameplay::AnimatorHelper* Animation(const Player* unit)
    {
        return unit->GetGameObject()->GetComponent<MWGameplay::AnimatorHelper>();
    }
    // The state the unit's animator plays on its base layer.
    static bool Plays(const Player* unit, const char* state)
    {
        return unit->GetGameObject()->GetComponent<Engine::Animator>()->GetCurrentStateInfo(0).IsName(state);
    }
    static Engine::NavMeshAgent* Agent(const Player* unit)
    {
        return unit->GetGameObject()->GetComponent<Engine::NavMeshAgent>();
    }
};

// ---- Hostages -------------------------------------------------------------------------------

// The squared distance to the nearest soldier is compared with the square root of the authored
// distance: authored 16 frees within 2 units; the shipped template's 40 within about 2.51.
TEST_F(PlayerTest, AHostageIsFreedBySoldiersWithinItsRescueRangeIncludingItsEdge)
{
    struct Case
    {
        const char* what;
        // JSON fields laid over the template; an empty object keeps the shipped values.
        const char* fields;
        std::vector<Vector3> soldiers;
        bool freed;
    };
    const char* sixteen = R"({"m_hostageRescueDistance": 16})";
    // Authored 16 gives a threshold of 4: at 2 units the square is 4, which still counts, and at
    // 2.01 it is 4.0401, which does not. The template's 40 gives about 6.32: 1.5 and 1.9 make 2.25
    // + 3.61 = 5.86, inside, while 1.5 and 2.1 make 2.25 + 4.41 = 6.66, outside.
    const Case cases[] = {
        {"no soldier anywhere", sixteen, {}, false},
        {"exactly at the range", sixteen, {Vector3(0.0f, 0.0f, 2.0f)}, true},
        {"just beyond it", sixteen, {Vector3(0.0f, 0.0f, 2.01f)}, false},
        {"the nearest of several counts",
         sixteen,
         {Vector3(30.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, -1.9f)},
         true},
        {"the template's range, inside", "{}", {Vector3(1.5f, 0.0f, 1.9f)}, true},
        {"the template's range, outside", "{}", {Vector3(1.5f, 0.0f, 2.1f)}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Rebuild();
        Player* hostage = Hostage(Vector3(0.0f), c.fields);
        for (const Vector3& at : c.soldiers)
            Soldier(at);
        // Ten frames are 0.2 s: enough to be freed and start getting up, but far short of the
        // get-up's end, which is why even a freed hostage is not in the squad yet.
        Frames(10);
        // Compares pointers, not text; it works because the rows hold this very pointer.
        if (c.fields == sixteen)
        {
            EXPECT_FLOAT_EQ(hostage->RescueThreshold(), 4.0f);
        }
        if (c.soldiers.empty())
        {
            // With nobody to measure, the distance is infinite, so no range can be met.
            EXPECT_EQ(hostage->GetNearestPlayerDistance(), std::numeric_limits<float>::infinity());
        }
        EXPECT_EQ(hostage->IsRescued(), c.freed);
        EXPECT_TRUE(Plays(hostage, c.freed ? "hostage_getup" : "Hostage_Idle"));
        EXPECT_FALSE(InSquad(hostage));
        EXPECT_FALSE(Gun(hostage)->ActiveSelf()) << "the gun stays hidden while it lies there";
    }
}

TEST_F(PlayerTest, AFreedHostageJoinsTheSquadOnlyOnceItsGetUpHasFinished)
{
    Player* hostage = Hostage(Vector3(0.0f));
    Soldier(Vector3(1.0f, 0.0f, 0.0f));
    // In this one frame the soldier joins and the hostage is freed, so the time measured below
    // starts at the rescue.
    Frame();
    ASSERT_TRUE(hostage->IsRescued());
    // Stays negative until the hostage joins; if it has not joined within 100 frames, or 2 s, the
    // lower bound below fails.
    double joinedAfter = -1.0;
    for (int frame = 1; frame <= 100 && joinedAfter < 0.0; ++frame)
    {
        Frame();
        if (InSquad(hostage))
            joinedAfter = frame * 0.02;
        else
            ASSERT_EQ(hostage->CurrentState(), PlayerState::HOSTAGE) << "frame " << frame;
    }
    // The get-up lasts 1.2 s once its 0.1 s fade-in is over; IDLE comes at the next update.
    EXPECT_GE(joinedAfter, 1.2);
    // 0.1 s of fade-in, 1.2 s of get-up and one update of 0.02 s make 1.32 s, which leaves a few
    // frames to spare.
    EXPECT_LE(joinedAfter, 1.4);
    EXPECT_EQ(hostage->CurrentState(), PlayerState::IDLE);
    EXPECT_TRUE(Gun(hostage)->ActiveSelf());
    EXPECT_TRUE(hostage->GetGameObject()->GetComponent<WeaponController>()->IsActivated());
}

TEST_F(PlayerTest, AHostageWhoseGetUpCannotPlayJoinsAtOnce)
{
    struct Case
    {
        const char* what;
        std::function<void(Player*)> spoil;
    };
    // Two ways for the get-up to fail to start. No finish action would then arrive, so a hostage
    // waiting for one would never join.
    const Case cases[] = {
        {"the get-up is not a known state",
         [](Player* h) {
             // Keeps the lying and idle states, so the get-up is what is missing.
             Animation(h)->SetStates({"Hostage_Idle", "idle", "shooting"});
         }},
        {"the animator is switched off",
         [](Player* h) { h->GetGameObject()->GetComponent<Engine::Animator>()->SetEnabled(false); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Rebuild();
        Player* hostage = Hostage(Vector3(0.0f));
        // Lets the hostage settle into its lying state with a working animator before that is
        // spoiled.
        Frame();
        c.spoil(hostage);
        Soldier(Vector3(1.0f, 0.0f, 0.0f));
        Frames(2); // the soldier joins and the hostage is freed; then it enters IDLE
        EXPECT_TRUE(hostage->IsRescued());
        EXPECT_TRUE(InSquad(hostage));
        EXPECT_EQ(hostage->CurrentState(), PlayerState::IDLE);
    }
}

TEST_F(PlayerTest, RescuesAreIgnoredOnceTheUnitIsNoHostage)
{
    Player* soldier = Soldier(Vector3(0.0f));
    Frames(2);
    ASSERT_EQ(soldier->CurrentState(), PlayerState::IDLE);
    // Drops what was logged while the soldier was set up, so the count below covers the two rescue
    // calls alone.
    m_log.Clear();
    soldier->Rescue();
    soldier->InitiateRescue();
    Frames(3);
    EXPECT_FALSE(soldier->IsRescued());
    EXPECT_FALSE(soldier->IsBeingRescued());
    EXPECT_TRUE(Plays(soldier, "idle"));
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u) << "no get-up asked of a soldier";
}

TEST_F(PlayerTest, ATimedRescueNeedsTheSoldierInRangeForTheWholeTime)
{
    struct Case
    {
        const char* what;
        bool leaves; // the soldier steps out of range for one frame after 1 s
    };
    const Case cases[] = {{"stays in range", false}, {"steps out once", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Rebuild();
        Player* hostage = Hostage(Vector3(0.0f));
        // Starts far out of range, so the frame that starts both units cannot free the hostage.
        Player* soldier = Soldier(Vector3(40.0f, 0.0f, 0.0f));
        Frame();
        // Its own check would free it the moment a soldier comes near: switched off, the
        // hostage shows what the routine alone does.
        hostage->SetEnabled(false);
        // 2 units is inside the template's range of about 2.51. The move comes after the hostage
        // is switched off, or its own check would free it first.
        soldier->GetTransform()->SetPosition(Vector3(2.0f, 0.0f, 0.0f));
        hostage->InitiateRescue();
        EXPECT_TRUE(hostage->IsBeingRescued());
        RunSeconds(1.0);
        if (c.leaves)
        {
            soldier->GetTransform()->SetPosition(Vector3(40.0f, 0.0f, 0.0f));
            Frame();
            soldier->GetTransform()->SetPosition(Vector3(2.0f, 0.0f, 0.0f));
            hostage->InitiateRescue(); // a second attempt is not started
        }
        // 1.0 s and 0.9 s leave the attempt short of its end, and 0.2 s more takes it past: the
        // rescue time lies between 1.9 s and 2.1 s.
        RunSeconds(0.9);
        EXPECT_FALSE(hostage->IsRescued()) << "not before the rescue time";
        RunSeconds(0.2);
        EXPECT_EQ(hostage->IsRescued(), !c.leaves);
        // Long enough for an attempt restarted after the step out of range to have finished, so a
        // hostage still lying there shows that none was.
        RunSeconds(2.0);
        EXPECT_EQ(hostage->IsRescued(), !c.leaves) << "an attempt that ended stays ended";
    }
}

// ---- Damage, the tank, steering -------------------------------------------------------------

TEST_F(PlayerTest, ASoldierDiesOnTheHitAfterItsHealthReachesZero)
{
    struct Case
    {
        int32_t health;
        int32_t damage;
        std::vector<int32_t> healthAfterEachHit;
        bool nextHitKills;
    };
    // Health is tested before the damage is taken off. With health 2 and damage 1, the hits leave
    // 1, then 0 with the soldier still alive, and the third kills; with 10 and 4 it lives on even
    // at -2 until the fourth.
    const Case cases[] = {
        {2, 1, {1, 0}, true},
        {10, 4, {6, 2, -2}, true},
        {1, 5, {-4}, true},
        {3, -2, {3, 3}, false}, // a negative hit neither heals nor kills
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("health " + std::to_string(c.health) + ", damage " + std::to_string(c.damage));
        Rebuild();
        Player* soldier = Soldier(Vector3(0.0f), R"({"m_health": )" + std::to_string(c.health) + "}");
        Frames(2);
        ASSERT_TRUE(InSquad(soldier));
        for (int32_t expected : c.healthAfterEachHit)
        {
            soldier->SufferDamage(c.damage);
            Frame();
            ASSERT_EQ(soldier->Health(), expected);
            ASSERT_EQ(soldier->CurrentState(), PlayerState::IDLE);
        }
        if (!c.nextHitKills)
            continue;
        // Tells whether the soldier still exists, which the plain pointer cannot do once the
        // object is destroyed.
        Engine::Ref<Player> ref(soldier);
        soldier->SufferDamage(c.damage);
        // Read before the next frame, while the object is still there.
        EXPECT_EQ(soldier->Health(), c.healthAfterEachHit.back()) << "the killing hit takes nothing";
        Frame();
        EXPECT_FALSE(ref.IsAlive()) << "dead and destroyed";
        EXPECT_TRUE(m_manager->ActivePlayers().empty());
    }
}

TEST_F(PlayerTest, ASoldierSentIntoTheTankJumpsThereWhateverTheSteeringAndNeverComesBack)
{
    MakeGround(Engine::Vector2(20.0f, 20.0f));
    // The leader point lies at z = -8 and the tank at z = 6, so a soldier that still obeyed the
    // steering would go the opposite way.
    MakeLeader(Vector3(0.0f, 0.0f, -8.0f));
    Player* soldier = Soldier(Vector3(0.0f));
    Player* other = Soldier(Vector3(2.0f, 0.0f, 0.0f));
    m_manager->IsMoving = true;
    Frames(3);
    Engine::Transform* tank = Engine::GameObject::Create("Tank")->GetTransform();
    const Vector3 landing(0.0f, 0.0f, 6.0f);
    tank->SetPosition(landing);
    soldier->GetInsideTank(nullptr); // refused with an error: there is nowhere to jump
    soldier->GetInsideTank(tank);
    soldier->GetInsideTank(tank);                 // already on its way
    tank->SetPosition(Vector3(8.0f, 0.0f, 0.0f)); // the point was taken at the call

    Engine::Ref<Player> ref(soldier);
    // Copied each frame, because the position can no longer be read once the soldier is destroyed.
    Vector3 last = soldier->GetTransform()->Position();
    float highest = 0.0f;
    int frames = 0;
    // The limit of 100 frames ends the loop even if the jump does not.
    while (ref.IsAlive() && frames < 100)
    {
        m_manager->IsMoving = frames < 20; // steering held, then released: neither matters
        Frame();
        ++frames;
        if (!ref.IsAlive())
            break;
        ASSERT_EQ(soldier->CurrentState(), PlayerState::JUMP) << "frame " << frames;
        ASSERT_FALSE(Agent(soldier)->Enabled()) << "the tween carries it, not the crowd";
        ASSERT_TRUE(InSquad(soldier)) << "in the squad until it lands";
        last = soldier->GetTransform()->Position();
        highest = std::max(highest, last.y);
        // Frame 25 is 0.5 s, halfway through the jump.
        if (frames == 25)
        {
            EXPECT_TRUE(Plays(soldier, "jump on air")) << "once the take-off has finished";
        }
    }
    // 50 frames of 0.02 s make the 1 s of flight; up to two more are allowed for dying and being
    // removed.
    EXPECT_GE(frames, 50) << "a jump of 1 s";
    EXPECT_LE(frames, 52) << "then dead and destroyed";
    EXPECT_GT(highest, 4.0f) << "a jump of height 5";
    EXPECT_LT(Engine::Vec3::Distance(last, landing), 0.5f);
    ASSERT_EQ(m_manager->ActivePlayers().size(), 1u);
    EXPECT_EQ(m_manager->ActivePlayers().front().Get(), other);
}

TEST_F(PlayerTest, SoldiersWalkToTheLeaderPointAndAllStopTheFrameTheJoystickIsReleased)
{
    MakeGround(Engine::Vector2(20.0f, 20.0f));
    const std::vector<Vector3> starts = {Vector3(-2.0f, 0.0f, -6.0f), Vector3(0.0f, 0.0f, -6.0f),
                                         Vector3(2.0f, 0.0f, -6.0f)};
    std::vector<Player*> squad;
    for (const Vector3& start : starts)
        squad.push_back(Soldier(start));
    m_manager->IsMoving = true;
    // Steering is on but no leader point exists, so the soldiers enter MOVE without a destination
    // and have to stay where they were placed.
    Frames(10);
    for (size_t i = 0; i < squad.size(); ++i)
    {
        EXPECT_EQ(squad[i]->CurrentState(), PlayerState::MOVE);
        EXPECT_LT(Engine::Vec3::Distance(squad[i]->GetTransform()->Position(), starts[i]), 0.1f)
            << "no leader point yet: nowhere to go";
    }
    const Vector3 leader(0.0f, 0.0f, 5.0f);
    MakeLeader(leader);
    RunSeconds(1.0);
    for (Player* soldier : squad)
    {
        EXPECT_GT(glm::length(Agent(soldier)->Velocity()), 3.0f);
        EXPECT_TRUE(Plays(soldier, "run"));
    }

    // Release takes effect in two steps: in the first frame the agents' velocity drops to zero
    // while the state is still MOVE, and in the second the state becomes IDLE.
    m_manager->IsMoving = false;
    Frame();
    for (Player* soldier : squad)
    {
        EXPECT_EQ(Agent(soldier)->Velocity(), Vector3(0.0f)) << "stopped before IDLE is entered";
        EXPECT_EQ(soldier->CurrentState(), PlayerState::MOVE);
    }
    Frame();
    for (Player* soldier : squad)
        EXPECT_EQ(soldier->CurrentState(), PlayerState::IDLE);

    m_manager->IsMoving = true;
    RunSeconds(3.0);
    // Only the nearest soldier is measured, since they cannot all stand on the same point; the
    // large start value gives way to the first real distance.
    float nearest = 1e9f;
    for (Player* soldier : squad)
        nearest = std::min(nearest, Engine::Vec3::Distance(soldier->GetTransform()->Position(), leader));
    EXPECT_LT(nearest, 1.0f) << "the squad gathers at the leader point";
}

TEST_F(PlayerTest, ThePivotTurnsToATargetInTheGroundPlaneAndBackToRest)
{
    Frame(); // a frame time for the turns
    // No frame runs after this, so the direct calls below are all that turns the pivot.
    Player* soldier = Place(SOLDIER, Vector3(0.0f));
    Engine::Transform* pivot = soldier->GetTransform()->Find("Body/Pivot");
    Engine::Transform* target = Engine::GameObject::Create("Target")->GetTransform();
    target->SetPosition(Vector3(5.0f, 3.0f, 0.0f));
    // Repeated because one call turns the pivot only part of the way; the target's height of 3
    // must not show in the result.
    for (int i = 0; i < 30; ++i)
        soldier->RotateToTarget(target);
    EXPECT_NEAR(Engine::Vec3::Angle(pivot->Forward(), Engine::Vec3::RIGHT), 0.0f, 0.5f)
        << "level, not tilted up";

    // Straight above there is no heading: the pivot keeps its turn instead of breaking.
    const Engine::Quaternion before = pivot->Rotation();
    // The offset is purely vertical, so its part in the ground plane has no length and cannot give
    // a direction. The comparison is exact: the rotation must not be touched at all.
    target->SetPosition(pivot->Position() + Vector3(0.0f, 4.0f, 0.0f));
    soldier->RotateToTarget(target);
    EXPECT_EQ(pivot->Rotation(), before);

    for (int i = 0; i < 30; ++i)
        soldier->RotateInitial(0.0f);
    // Rest is measured in the parent's space, so the way the soldier itself faces does not matter.
    EXPECT_LT(Engine::Quat::Angle(pivot->LocalRotation(), Engine::Quat::IDENTITY), 0.5f);
}

// ---- The squad list -------------------------------------------------------------------------

TEST_F(PlayerTest, ASoldierLeavesTheSquadHoweverItGoes)
{
    struct Case
    {
        const char* what;
        std::function<void(Player*)> remove;
        std::function<void(Player*)> bringBack; // empty when it cannot come back
    };
    // The first two rows end the soldier for good and so have no way back; the last two only
    // switch it off, at the object or at the component.
    const Case cases[] = {
        {"its object is destroyed", [](Player* p) { Engine::Destroy(p->GetGameObject()); }, {}},
        {"its stage is unloaded",
         [](Player* p) { Engine::SceneManager::UnloadSceneAsync(p->GetGameObject()->GetScene()); },
         {}},
        {"its object is switched off", [](Player* p) { p->GetGameObject()->SetActive(false); },
         [](Player* p) { p->GetGameObject()->SetActive(true); }},
        {"the soldier is switched off", [](Player* p) { p->SetEnabled(false); },
         [](Player* p) { p->SetEnabled(true); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Rebuild();
        Player* soldier = Soldier(Vector3(0.0f));
        Player* other = Soldier(Vector3(3.0f, 0.0f, 0.0f));
        Frame();
        ASSERT_TRUE(InSquad(soldier));
        // Needed for the rows that destroy the soldier: after the frames below, the plain pointer
        // may no longer be used to ask about it.
        Engine::Ref<Player> ref(soldier);
        c.remove(soldier);
        Frames(2);
        EXPECT_FALSE(InSquad(ref.Get()));
        ASSERT_EQ(m_manager->ActivePlayers().size(), 1u);
        EXPECT_EQ(m_manager->ActivePlayers().front().Get(), other);
        // An empty function tests as false. Past this point the soldier was only switched off, so
        // the plain pointer is still valid.
        if (!c.bringBack)
            continue;
        c.bringBack(soldier);
        Frame();
        EXPECT_TRUE(InSquad(soldier)) << "back in the squad once switched on again";
        EXPECT_EQ(m_manager->ActivePlayers().size(), 2u);
    }
}

} // namespace
