// The tank from its real template: who may fill it, the soldiers jumping in, the gauges, the
// driving time, the explosion that brings the soldiers back, and the authored values that are
// refused.

#include "TankTestWorld.h"

#include "game/Enemies/Enemy.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Time.h"

#include <cmath>
#include <string>
#include <vector>

using Engine::Vector3;
using EnemyState = GameEnums::EnemyState;

namespace
{

// Takes the tank through its whole life: waiting, filling, driven, exploded. FillTank begins it if
// the squad is large enough, the soldiers then go in one by one, the game manager points to the
// tank while it is driven, and the explosion puts the soldiers back into the manager's squad. The
// tests set requirement, interval and driving time through JSON overrides, step the world frame by
// frame and read the state from the tank, its gauges and the manager. The squad has to be
// registered before FillTank, which judges its size at that moment.
class TankTest : public Squad::Testing::TankTestWorld
{
protected:
    // Fills the tank and runs until it is driven.
    bool FillAndDrive(Tank* tank, double seconds = 4.0)
    {
        // A refused filling shows up as a false result once the time has run out, so callers
        // assert on it instead of going on with a tank that still waits.
        tank->FillTank();
        return RunUntil([tank] { return tank->IsDriven(); }, seconds);
    }
};

TEST_F(TankTest, ATouchStartsTheFillingOnlyOnceTheSquadIsBigEnough)
{
    Tank* tank = MakeTank(R"({"m_playersRequired": 5})");
    ASSERT_NE(tank, nullptr);
    Frame();
    MakeSquad(4);
    Hostage(Vector3(1.0f, 0.0f, 0.0f)); // lying against the tank: not a soldier of the squad
    Frames(3);
    // Called directly, so the refusal comes from the squad's size and not from a missing contact.
    tank->FillTank();
    EXPECT_FALSE(tank->IsFilled()) << "four of five";
    EXPECT_EQ(CounterText(tank), "0/5") << "the counter shows the requirement from the start";

    Player* fifth = Soldier(Vector3(20.0f, 0.0f, 0.0f));
    Frames(3);
    EXPECT_FALSE(tank->IsFilled()) << "five now, but nobody touched it since";
    // The tank is moved to the soldier instead of the other way round; the half unit of offset
    // keeps them overlapping without sharing one point, and the physics then reports the touch.
    tank->GetTransform()->SetPosition(fifth->GetTransform()->Position() + Vector3(0.5f, 0.0f, 0.5f));
    Frames(3);
    EXPECT_TRUE(tank->IsFilled());
    EXPECT_TRUE(m_manager->IsTankFilling());
}

TEST_F(TankTest, EverySoldierOfTheSquadGoesInAndComesBackOut)
{
    struct Case
    {
        int squad;
        int required;
        const char* counter;
        float paint;
    };
    // Soldiers beyond the requirement still go in and still raise the paint, which is soldiers
    // over requirement: 7 / 5 = 1.4. The counter stops at the requirement and shows 5/5, not 7/5.
    const Case cases[] = {{7, 5, "5/5", 1.4f}, {3, 3, "3/3", 1.0f}, {1, 1, "1/1", 1.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.squad);
        Reset();
        Tank* tank = MakeTank(R"({"m_playersRequired": )" + std::to_string(c.required) + "}");
        MakeSquad(c.squad);
        ASSERT_TRUE(FillAndDrive(tank));
        EXPECT_EQ(tank->PlayersInTank(), c.squad);
        EXPECT_EQ(CounterText(tank), c.counter);
        EXPECT_FLOAT_EQ(Paint(tank), c.paint);
        EXPECT_FALSE(CounterShown(tank));
        EXPECT_TRUE(BarShown(tank));
        EXPECT_EQ(m_manager->Tank.Get(), tank);
        EXPECT_TRUE(m_manager->IsTankActive());
        // Being driven does not yet mean that the squad list is empty, so the last soldiers get
        // 1.2 s more before it is checked.
        RunSeconds(1.2);
        EXPECT_TRUE(m_manager->ActivePlayers().empty()) << "all inside";

        ASSERT_TRUE(RunUntil([tank] { return tank->IsExploded(); }, 6.0));
        EXPECT_FLOAT_EQ(Paint(tank), 0.0f);
        // The soldiers are counted one frame after the explosion, not in the same frame.
        Frame();
        EXPECT_EQ(m_manager->ActivePlayers().size(), static_cast<size_t>(c.squad)) << "all back out";
        for (const Engine::Ref<Player>& soldier : m_manager->ActivePlayers())
            EXPECT_LT(
                Engine::Vec3::Distance(soldier->GetTransform()->Position(), tank->GetTransform()->Position()),
                1.0f);
    }
}

// A squad of 15 with the default interval: the first soldiers are gone while later ones are
// still being sent; then the bar runs from just below 1 to 0 over the driving time, and the
// squad never counts as gone on the way.
TEST_F(TankTest, FillingDrivingAndTheExplosionFollowTheirTimes)
{
    Tank* tank = MakeTank(R"({"m_playersRequired": 5, "m_tankAliveTime": 5})");
    MakeSquad(15);
    // Taken before FillTank, so the filling time measured below includes the wait for the first
    // soldier.
    const double touched = Engine::Time::ElapsedPrecise();
    tank->FillTank();
    bool removedWhileSending = false;
    bool squadEverGone = false;
    double drivenAt = -1.0;
    double explodedAt = -1.0;
    float firstBar = -1.0f;
    float lastBar = -1.0f;
    // 400 frames of 0.02 s make 8 s, enough for 1.5 s of filling and 5 s of driving; a tank that
    // never explodes ends the loop with explodedAt still at -1 and fails the last check.
    for (int frame = 0; frame < 400 && explodedAt < 0.0; ++frame)
    {
        Frame();
        const double now = Engine::Time::ElapsedPrecise();
        // Both numbers must be below 15 in the same frame: a soldier has already left the squad
        // while the tank has not yet taken them all.
        if (m_manager->ActivePlayers().size() < 15 && tank->PlayersInTank() < 15)
            removedWhileSending = true;
        // An empty squad list alone is no defeat. It counts as gone only if the tank is also
        // neither filling, nor active, nor exploded, so a gap of a single frame between these
        // states would be caught here.
        squadEverGone = squadEverGone || (m_manager->ActivePlayers().empty() && !m_manager->IsTankActive() &&
                                          !m_manager->IsTankFilling() && !tank->IsExploded());
        if (tank->IsDriven())
        {
            if (drivenAt < 0.0)
            {
                drivenAt = now;
                firstBar = Bar(tank);
            }
            // Overwritten in each driven frame, so after the loop it holds the last reading before
            // the explosion.
            lastBar = Bar(tank);
        }
        if (tank->IsExploded())
            explodedAt = now;
    }
    EXPECT_TRUE(removedWhileSending);
    EXPECT_FALSE(squadEverGone);
    EXPECT_EQ(tank->PlayersInTank(), 15);
    // 15 soldiers at 0.1 s each give 1.5 s; the tolerance is three frames.
    EXPECT_NEAR(drivenAt - touched, 1.5, 0.06) << "one soldier every 0.1 s, then driven";
    EXPECT_LT(firstBar, 1.0f);
    // One frame of 0.02 s takes 0.004 off a bar that lasts 5 s, so the first reading should be
    // about 0.996; 0.98 leaves room for five frames.
    EXPECT_GT(firstBar, 0.98f);
    EXPECT_LT(lastBar, 0.01f);
    EXPECT_NEAR(explodedAt - drivenAt, 5.0, 0.05);
}

TEST_F(TankTest, ASoldierKilledBeforeItsJumpIsSkippedAndNotCounted)
{
    // The interval of 0.5 s leaves the last soldier waiting long enough to be killed first, and a
    // requirement of 1 keeps the loss from mattering to the start.
    Tank* tank = MakeTank(R"({"m_playersRequired": 1, "m_playersJumpInterval": 0.5})");
    std::vector<Player*> squad = MakeSquad(3);
    tank->FillTank();
    squad[2]->Die();
    Frame();
    ASSERT_TRUE(RunUntil([tank] { return tank->IsDriven(); }, 3.0));
    EXPECT_EQ(tank->PlayersInTank(), 2);
    ASSERT_TRUE(RunUntil([tank] { return tank->IsExploded(); }, 6.0));
    // Two come back, not three: the explosion returns as many as went in, not as many as were
    // there at the touch.
    Frame();
    EXPECT_EQ(m_manager->ActivePlayers().size(), 2u);
}

TEST_F(TankTest, RefusedValuesAreLoggedWithTheObjectAndFieldAndReplaced)
{
    struct Case
    {
        const char* fields;
        const char* field;
        int required;
        float interval;
    };
    // Each case breaks one field and expects the other to keep the template's value, 5 or 0.1 s. A
    // requirement below 1 becomes 1, and an interval that is negative or reaches a full second
    // becomes 0.1 s.
    const Case cases[] = {
        {R"({"m_playersRequired": 0})", "m_playersRequired", 1, 0.1f},
        {R"({"m_playersRequired": -4})", "m_playersRequired", 1, 0.1f},
        {R"({"m_playersJumpInterval": 1.0})", "m_playersJumpInterval", 5, 0.1f},
        {R"({"m_playersJumpInterval": 2.5})", "m_playersJumpInterval", 5, 0.1f},
        {R"({"m_playersJumpInterval": -0.2})", "m_playersJumpInterval", 5, 0.1f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fields);
        Reset();
        Tank* tank = MakeTank(c.fields);
        ASSERT_NE(tank, nullptr);
        EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, std::string("Tank 'Tank': ") + c.field));
        EXPECT_EQ(tank->PlayersRequired(), c.required);
        EXPECT_FLOAT_EQ(tank->PlayersJumpInterval(), c.interval);
    }
    Reset();
    MakeTank(R"({"m_playerPrefab": "Prefabs/Units/Hostage"})");
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "Tank 'Tank': m_playerPrefab"));

    Reset();
    MakeTank(R"({"m_playersJumpInterval": 0.99, "m_playersRequired": 1})");
    // This counts every error in the log, so it relies on the Reset above having dropped those of
    // the earlier cases.
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u) << "just below a second is fine";

    // With the smallest requirement the fill value is a plain count.
    Tank* tank = MakeTank(R"({"m_playersRequired": 0})");
    // The refused 0 was replaced by 1, so the paint is 3 / 1 = 3; dividing by the 0 itself would
    // have put infinity into the material.
    tank->SetTankFillAmount(3);
    EXPECT_FLOAT_EQ(Paint(tank), 3.0f);
    EXPECT_TRUE(std::isfinite(Paint(tank)));
}

// Driven, the tank is what enemies go for and nothing hurts it; exploded, it is done: no more
// firing or turning, its parts fly, its target is gone and it never fills again; the soldiers
// it brings back are in the squad before any enemy searches, so the stage does not end.
TEST_F(TankTest, TheDrivenTankCannotBeHurtAndTheExplodedTankIsDone)
{
    Tank* tank = MakeTank(R"({"m_playersRequired": 2, "m_tankAliveTime": 2})");
    MakeSquad(2);
    m_manager->StartGame();
    ASSERT_TRUE(m_manager->IsPlaying());
    ASSERT_TRUE(FillAndDrive(tank));
    Enemy* enemy = MakeEnemy("Small", Vector3(0.0f, 0.0f, 7.0f));
    enemy->OnSpawned();
    Frames(3);
    EXPECT_EQ(enemy->Target(), static_cast<IEnemyTarget*>(tank));
    for (int i = 0; i < 5; ++i)
        tank->SufferDamage(1000);
    EXPECT_TRUE(tank->IsDriven()) << "a hit changes nothing";

    ASSERT_TRUE(RunUntil([tank] { return tank->Weapon()->IsShooting(); }, 1.5)) << "the turret gun fires";
    // Out of the gun's reach, an enemy that goes for the tank until it blows up.
    ASSERT_TRUE(RunUntil([tank] { return Bar(tank) < 0.05f; }, 3.0));
    Enemy* watcher = MakeEnemy("Giant", Vector3(0.0f, 0.0f, 35.0f));
    watcher->OnSpawned();
    ASSERT_TRUE(RunUntil([tank] { return tank->IsExploded(); }, 1.0));
    // In the frame of the explosion the watcher still holds the tank as its target, although the
    // manager has already let go of it; the change to a soldier is checked 0.3 s later.
    EXPECT_EQ(watcher->Target(), static_cast<IEnemyTarget*>(tank));
    EXPECT_FALSE(m_manager->IsTankActive());
    EXPECT_EQ(m_manager->Tank.Get(), nullptr);
    EXPECT_EQ(tank->GetTarget(), nullptr);
    EXPECT_FALSE(tank->Weapon()->IsShooting());
    EXPECT_FALSE(tank->Movement()->Enabled());
    EXPECT_FALSE(tank->Crusher()->IsCrushing());
    EXPECT_FALSE(BarShown(tank));
    EXPECT_FALSE(CounterShown(tank));

    // The turret's aim and the places of the parts are noted now, to be compared after 0.3 s: the
    // aim must not change, the parts must.
    const Engine::Quaternion aim = tank->TankTop()->Rotation();
    std::vector<Vector3> before;
    for (const Engine::Ref<Engine::Rigidbody>& part : tank->Rigidbodies())
    {
        EXPECT_FALSE(part->IsKinematic());
        before.push_back(part->Position());
    }
    // If the gun has not killed it, the enemy goes from the front to the left side, so a turret
    // that still followed targets would have to turn and fail the aim check.
    if (enemy->IsAlive())
        enemy->GetTransform()->SetPosition(Vector3(-6.0f, 0.0f, 0.0f));
    RunSeconds(0.3);
    EXPECT_FALSE(m_manager->IsStageEnding()) << "the soldiers are back";
    EXPECT_EQ(m_manager->ActivePlayers().size(), 2u);
    EXPECT_NE(dynamic_cast<Player*>(watcher->Target()), nullptr) << "on to the soldiers";
    EXPECT_FLOAT_EQ(Engine::Quat::Angle(aim, tank->TankTop()->Rotation()), 0.0f) << "the turret stays";
    EXPECT_FALSE(tank->Weapon()->IsShooting());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_GT(Engine::Vec3::Distance(before[i], tank->Rigidbodies()[i]->Position()), 0.3f)
            << "part " << i;

    // The two soldiers are back and meet the requirement of 2, so it is the exploded state that
    // refuses the filling, not the squad's size.
    tank->FillTank();
    Frames(3);
    EXPECT_EQ(tank->PlayersInTank(), 2) << "never filled again";
    EXPECT_FALSE(m_manager->IsTankFilling());
}

TEST_F(TankTest, TheTurretTurnsToTheHorizontalDirectionOfItsTarget)
{
    Tank* tank = MakeTank();
    Frame();
    Engine::Transform* top = tank->TankTop();
    const Vector3 pivot = top->Position();
    Engine::GameObject* mark = Engine::GameObject::Create("Mark");

    mark->GetTransform()->SetPosition(pivot + Vector3(0.0f, 5.0f, 0.0f)); // straight above
    const Engine::Quaternion start = top->Rotation();
    // A target straight above has no horizontal direction: with the height removed the vector is
    // zero, and normalizing it could give NaN. The turret has to keep its rotation.
    tank->RotateToTarget(mark->GetTransform());
    EXPECT_FLOAT_EQ(Engine::Quat::Angle(start, top->Rotation()), 0.0f);
    EXPECT_TRUE(std::isfinite(top->Rotation().w));

    mark->GetTransform()->SetPosition(pivot + Vector3(8.0f, 3.0f, 0.0f));
    tank->RotateToTarget(mark->GetTransform());
    const float firstStep = Engine::Quat::Angle(start, top->Rotation());
    EXPECT_GT(firstStep, 0.0f);
    EXPECT_LT(firstStep, 90.0f) << "a part of the way per frame";
    Frames(40, 0.2); // long frames: the step never overshoots
    for (int i = 0; i < 5; ++i)
        tank->RotateToTarget(mark->GetTransform());
    // A full quarter turn from the forward heading ends at right. A step that went past the target
    // would leave the dot product below 1.
    EXPECT_NEAR(Engine::Vec3::Dot(top->Forward(), Engine::Vec3::RIGHT), 1.0f, 1e-4f);
    EXPECT_NEAR(top->Forward().y, 0.0f, 1e-4f) << "level, whatever the target's height";
}

} // namespace
