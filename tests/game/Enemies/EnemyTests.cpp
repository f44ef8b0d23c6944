// Enemies from their real templates and data: what each size is made of, the chase and the
// attack (damage when the attack clip ends, on a target that is still there and in range), the
// end of the stage when the squad is gone, and the ways to die.

#include "EnemyTestWorld.h"

#include "framework/gameplay/Events/GameplayEvents.h"
#include "game/Enemies/EnemyData.h"
#include "game/Enemies/RagdollPool.h"
#include "game/Pools/MapPoint.h"
#include "game/Pools/PoolManager.h"
#include "game/Tank/Tank.h"
#include "platform/core/Vec3.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"

#include <cmath>
#include <string>
#include <vector>

using Engine::Vector3;
using EnemyState = GameEnums::EnemyState;
using DeathType = GameEnums::DeathType;

namespace
{

// What the case below needs of a driven tank. The tank is an enemy target of its own now (its
// tests cover how enemies go for it), so the case is skipped and these members stay unused.
class EnemyTest : public Squad::Testing::EnemyTestWorld
{
protected:
    // Compares addresses in the manager's list, so it answers whether the enemy counts as in play,
    // not whether its object exists. A dead enemy waiting in its pool still exists but is not in
    // the list.
    bool InList(const Enemy* enemy) const
    {
        for (const Engine::Ref<Enemy>& e : m_manager->Enemies())
            if (e.Get() == enemy)
                return true;
        return false;
    }
    // The ragdolls lying in the stage, oldest first.
    std::vector<Ragdoll*> Ragdolls()
    {
        std::vector<Ragdoll*> found;
        // A ragdoll that is switched off, or that belongs to a template, is no body in the stage
        // and is passed over.
        for (const auto& object : World().Objects())
            if (Ragdoll* ragdoll = object->GetComponent<Ragdoll>();
                ragdoll && object->ActiveInHierarchy() && !object->IsTemplate())
                found.push_back(ragdoll);
        return found;
    }
    // Runs until the enemy is in that state (at most `seconds`).
    bool RunUntil(const Enemy* enemy, EnemyState state, double seconds = 2.0)
    {
        // The state is tested before each frame, so an enemy already in it costs no time. The
        // default 2 s allow 100 frames, and a state reached in the very last one still counts,
        // because the result is read after the loop.
        for (int i = 0; i < static_cast<int>(seconds / 0.02) && enemy->CurrentState() != state; ++i)
            Frame();
        return enemy->CurrentState() == state;
    }

private:
    void Prepare() override
    {
        MakeGround(Engine::Vector2(60.0f, 60.0f));
        Frame(); // the manager's first frame: with no level manager the stage counts as loaded
        // Cleared last, so the tests that look for errors find only their own.
        m_log.Clear();
    }
};

TEST_F(EnemyTest, EachSizeTakesItsNumbersFromItsData)
{
    struct Case
    {
        const char* size;
        GameEnums::EnemyType type;
    };
    const Case cases[] = {
        {"Small", GameEnums::EnemyType::SMALL},
        {"Large", GameEnums::EnemyType::LARGE},
        {"Giant", GameEnums::EnemyType::GIANT},
    };
    // Carried from one row to the next to show that the reach grows, so the table must stay
    // ordered from the smallest size to the largest.
    float lastReach = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size);
        Enemy* enemy = MakeEnemy(c.size, Vector3(0.0f));
        ASSERT_NE(enemy, nullptr);
        const EnemyData* data = enemy->Data();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(enemy->GetEnemyType(), c.type);
        EXPECT_EQ(enemy->GetGameObject()->Layer(), 11) << "where shots and blasts look for enemies";
        // With the default range of 20 an enemy would keep about 4.47, and the reach worked out
        // below would be about 2.11. Comparing a distance with the authored number directly would
        // therefore be far off.
        EXPECT_FLOAT_EQ(enemy->AttackRange(), std::sqrt(data->m_attackRange)) << "kept as the square root";
        EXPECT_EQ(enemy->Health(), data->m_health);
        EXPECT_EQ(enemy->AttackDamage(), data->m_attackDamage);
        const auto* agent = enemy->GetGameObject()->GetComponent<Engine::NavMeshAgent>();
        EXPECT_FLOAT_EQ(agent->Speed(), data->m_speed);
        EXPECT_FLOAT_EQ(agent->AngularSpeed(), data->m_rotationSpeed);
        ASSERT_NE(data->m_ragdoll.Get(), nullptr);
        // The reach is the fourth root of the authored range, and grows with the size.
        const float reach = std::sqrt(enemy->AttackRange());
        EXPECT_GT(reach, lastReach);
        EXPECT_GT(reach, agent->Radius() + 0.35f) << "reaches a soldier it stands next to";
        lastReach = reach;
        EXPECT_TRUE(InList(enemy));
        EXPECT_EQ(enemy->GetStateMachine().GetState(), MWGameplay::StateMachine::NO_STATE)
            << "no state until the game starts or a spawner places it";
    }
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);
}

TEST_F(EnemyTest, ANewEnemyDataHasTheDocumentedValues)
{
    // Built in code with no asset behind it, so these are the values the type itself gives.
    const EnemyData data;
    EXPECT_EQ(data.m_enemyType, GameEnums::EnemyType::SMALL);
    EXPECT_EQ(data.m_ragdoll.Get(), nullptr);
    EXPECT_EQ(data.m_speed, 20.0f);
    EXPECT_EQ(data.m_rotationSpeed, 500.0f);
    EXPECT_EQ(data.m_attackRange, 20.0f);
    EXPECT_EQ(data.m_attackDamage, 1);
    EXPECT_EQ(data.m_health, 1);
}

TEST_F(EnemyTest, AnEnemyChasesTheNearestSoldierTheLaterOneOfEquals)
{
    // The first two soldiers both stand 8 away and the third 12, so the choice is between equals
    // and must fall on the one made later.
    Enemy* enemy = MakeEnemy("Small", Vector3(0.0f));
    Soldier(Vector3(8.0f, 0.0f, 0.0f));
    Player* second = Soldier(Vector3(-8.0f, 0.0f, 0.0f));
    Soldier(Vector3(0.0f, 0.0f, 12.0f));
    Frame();
    EXPECT_EQ(enemy->GetNearestTarget(), second);

    GameplayEvents::SendGameStartedEvent();
    ASSERT_TRUE(RunUntil(enemy, EnemyState::MOVE));
    EXPECT_EQ(enemy->Target(), second);
    // Gets twice the default time, because the enemy first has to walk most of the 8 units.
    ASSERT_TRUE(RunUntil(enemy, EnemyState::ATTACK, 4.0));
    EXPECT_LT(enemy->GetTransform()->Position().x, -6.0f) << "walked there on the mesh";
    EXPECT_TRUE(enemy->GetGameObject()->GetComponent<Engine::NavMeshAgent>()->IsStopped());
}

TEST_F(EnemyTest, WhileTheTankIsDrivenSearchingEnemiesGoForItAndChasersKeepTheirSoldier)
{
    Player* soldier = Soldier(Vector3(0.0f, 0.0f, 10.0f));
    Enemy* chaser = MakeEnemy("Small", Vector3(0.0f, 0.0f, 20.0f));
    // The game is not started in this test, and OnSpawned takes the place of that event: without
    // it the enemy would have no state and stand still.
    chaser->OnSpawned();
    // The chaser must be moving towards the soldier before the tank exists. If it were still
    // searching when the tank is driven, it could choose the tank and the check below would lose
    // its meaning.
    ASSERT_TRUE(RunUntil(chaser, EnemyState::MOVE));

    Tank* tank = Copy<Tank>("Prefabs/Units/Tank", Vector3(-10.0f, 0.0f, 0.0f));
    ASSERT_NE(tank, nullptr);
    Frame(); // the tank starts undriven
    tank->ActivateTank();
    m_manager->ActivateTankCam(tank->GetTransform());
    // Made only once the tank is driven, so its first search already has the tank to choose.
    Enemy* searcher = MakeEnemy("Small", Vector3(-16.0f, 0.0f, 0.0f));
    searcher->OnSpawned();
    // It walks for the tank (reaching it, the driven tank's crusher would end it).
    ASSERT_TRUE(RunUntil(searcher, EnemyState::MOVE));
    EXPECT_EQ(searcher->Target(), static_cast<IEnemyTarget*>(tank)) << "the tank, wherever the squad is";
    EXPECT_EQ(chaser->Target(), soldier) << "not chosen again while moving";

    // Destroyed at once and not at the end of the frame, so the searcher's next update already
    // finds its target gone.
    Engine::DestroyImmediate(tank->GetGameObject()); // blown up: nothing left to walk to
    m_manager->DeactivateTankCam();
    // Gives the searcher time to notice the loss, return to searching and choose again, which need
    // not all happen in one frame.
    Frames(3);
    EXPECT_EQ(searcher->Target(), soldier) << "back to the squad";
}

TEST_F(EnemyTest, EachAttackHitsWhenItsClipEndsAndHitsFollowBackToBack)
{
    Enemy* enemy = MakeEnemy("Small", Vector3(0.0f));
    // One unit away is within a small enemy's reach, so the attack starts without a real walk.
    Player* soldier = Soldier(Vector3(1.0f, 0.0f, 0.0f));
    enemy->OnSpawned();
    ASSERT_TRUE(RunUntil(enemy, EnemyState::ATTACK));
    ASSERT_TRUE(enemy->IsAttacking());
    const int32_t health = soldier->Health();
    std::vector<double> hits;
    // Counting starts as the enemy enters ATTACK. 3.5 s hold three kicks of 1 s, ending at about
    // 1, 2 and 3 s; the fourth would end only at 4 s.
    for (int frame = 1; frame <= 175; ++frame) // 3.5 s
    {
        // Read before every frame, so each loss of health is dated to the frame it happened in and
        // its size can be checked on its own.
        const int32_t before = soldier->Health();
        Frame();
        if (soldier->Health() != before)
        {
            EXPECT_EQ(before - soldier->Health(), enemy->AttackDamage());
            hits.push_back(frame * 0.02);
        }
    }
    // "enemy_01 kick" lasts 1 s; the damage comes as it ends, and the next kick follows.
    ASSERT_EQ(hits.size(), 3u);
    // The allowance of 0.08 s, four frames, is the same for every hit. A gap of a few frames
    // between kicks would add up and fail at the third.
    for (size_t i = 0; i < hits.size(); ++i)
        EXPECT_NEAR(hits[i], 1.0 * static_cast<double>(i + 1), 0.08) << "hit " << i;
    EXPECT_EQ(soldier->Health(), health - 3 * enemy->AttackDamage());
}

TEST_F(EnemyTest, AnAttackThatCannotLandDealsNoDamage)
{
    struct Case
    {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything and get
        // the enemy and the soldier as arguments.
        void (*interrupt)(Enemy*, Player*);
        EnemyState after;
    };
    const Case cases[] = {
        {"the soldier steps out of range",
         [](Enemy*, Player* s) { s->GetTransform()->SetPosition(Vector3(10.0f, 0.0f, 0.0f)); },
         EnemyState::MOVE},
        {"the soldier is gone", [](Enemy*, Player* s) { Engine::DestroyImmediate(s->GetGameObject()); },
         EnemyState::SEARCH},
        // Its own update switched off, nothing takes it out of ATTACK: the finish action itself
        // must see that the target is gone.
        {"the soldier is gone while the enemy stands still",
         [](Enemy* e, Player* s)
         {
             e->SetEnabled(false);
             Engine::DestroyImmediate(s->GetGameObject());
         },
         EnemyState::ATTACK},
        {"the enemy dies", [](Enemy* e, Player*) { e->Die(DeathType::DEFAULT, nullptr); }, EnemyState::DEAD},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Reset();
        Enemy* enemy = MakeEnemy("Small", Vector3(0.0f));
        Player* soldier = Soldier(Vector3(1.0f, 0.0f, 0.0f));
        // Two of the interruptions destroy the soldier, after which the raw pointer must not be
        // used. The handle gives null then, and the health check is left out.
        Engine::Ref<Player> handle(soldier);
        enemy->OnSpawned();
        ASSERT_TRUE(RunUntil(enemy, EnemyState::ATTACK));
        const int32_t health = soldier->Health();
        // Interrupts the 1 s kick half-way. The 0.7 s that follow reach 1.2 s, past the moment the
        // damage would have landed but too early for a second kick to land.
        RunSeconds(0.5);
        c.interrupt(enemy, soldier);
        RunSeconds(0.7);
        if (Player* live = handle.Get())
        {
            EXPECT_EQ(live->Health(), health);
        }
        EXPECT_EQ(enemy->CurrentState(), c.after);
        // Matters most in the row where the enemy stands still: its state stays ATTACK, so the end
        // of the attack has to be recorded apart from the state.
        EXPECT_FALSE(enemy->IsAttacking());
    }
}

TEST_F(EnemyTest, TheStageEndsOnceWhenTheLastSoldierIsGone)
{
    struct Case
    {
        const char* what;
        int enemies;
        bool ends;
    };
    // The stage is ended by an enemy that searches and finds no soldier. In the second row there
    // is no enemy to do so, and the stage goes on although the squad is gone.
    const Case cases[] = {{"three enemies", 3, true}, {"no enemy at all", 0, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Reset();
        MakePools();
        int completed = 0;
        GameplayEvents::StageComplete.Subscribe([&completed] { ++completed; });
        Player* soldier = Soldier(Vector3(0.0f, 0.0f, 20.0f));
        std::vector<Enemy*> enemies;
        // Three enemies give x = -10, 0 and 10, all at least 40 units from the soldier, so they
        // are still walking when their state is checked half a second later.
        for (int i = 0; i < c.enemies; ++i)
            enemies.push_back(
                MakeEnemy("Small", Vector3(-10.0f + 10.0f * static_cast<float>(i), 0.0f, -20.0f)));
        m_manager->StartGame();
        ASSERT_TRUE(m_manager->IsPlaying());
        RunSeconds(0.5);
        EXPECT_FALSE(m_manager->IsStageEnding()) << "not while the squad stands";
        for (const Enemy* enemy : enemies)
            EXPECT_EQ(enemy->CurrentState(), EnemyState::MOVE);

        soldier->Die();
        Frames(4); // gone at the frame's end; its chasers search again, find nothing and win
        EXPECT_EQ(m_manager->IsStageEnding(), c.ends);
        for (const Enemy* enemy : enemies)
        {
            // The cast gives null for a missing target as well as for one of another kind, so this
            // covers both.
            EXPECT_NE(dynamic_cast<MapPoint*>(enemy->Target()), nullptr) << "off to wander the map";
            EXPECT_EQ(enemy->CurrentState(), EnemyState::MOVE);
        }
        // The 0.2 s on top keep the check clear of the exact frame in which the delay runs out.
        RunSeconds(GameManager::STAGE_END_DELAY_SECONDS + 0.2);
        EXPECT_EQ(m_manager->IsStageComplete(), c.ends);
        // Each of the three enemies finds the squad gone, so a completion sent by each would raise
        // the count to 3 in this extra time.
        RunSeconds(5.0);
        EXPECT_EQ(completed, c.ends ? 1 : 0);
    }
}

TEST_F(EnemyTest, EachDeathLeavesItsRagdollPushedItsWayAndTakesTheEnemyOutOfPlay)
{
    struct Case
    {
        DeathType type;
        float upwards; // the sign of the ragdoll's vertical push
    };
    const Case cases[] = {
        {DeathType::DEFAULT, 1.0f}, {DeathType::CRUSHED, -1.0f}, {DeathType::EXPLODED, 1.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        Reset();
        PoolManager* pools = MakePools();
        const Vector3 at(3.0f, 0.0f, 2.0f);
        // Turned away from the default direction on purpose: a push against its facing now runs
        // along -X with nothing along Z, which a push fixed to the world's Z axis would fail.
        Enemy* enemy = MakeEnemy("Large", at, Engine::Quat::Euler(0.0f, 90.0f, 0.0f)); // facing +X
        enemy->Die(c.type, enemy->GetTransform());
        EXPECT_FALSE(enemy->IsAlive());
        EXPECT_FALSE(InList(enemy));
        EXPECT_EQ(enemy->CurrentState(), EnemyState::DEAD);
        EXPECT_TRUE(enemy->GetStateMachine().IsState(EnemyState::DEAD));

        // No frame has run since the death, so the ragdoll must be in place and already moving
        // when Die() returns, and physics has not yet changed its position or velocity.
        const std::vector<Ragdoll*> ragdolls = Ragdolls();
        ASSERT_EQ(ragdolls.size(), 1u);
        const Ragdoll* ragdoll = ragdolls.front();
        // Tests only how the name begins, so whatever may follow the template's name in a copy
        // does not matter.
        EXPECT_EQ(ragdoll->GetGameObject()->Name().rfind("LargeRagdoll", 0), 0u);
        EXPECT_LT(Engine::Vec3::Distance(ragdoll->GetTransform()->Position(), at), 1e-4f);
        const Vector3 push = ragdoll->Root()->Velocity();
        EXPECT_LT(push.x, 0.0f) << "thrown against the way it faced";
        EXPECT_NEAR(push.z, 0.0f, 1e-4f);
        // Multiplying by the expected sign lets one check serve both directions: a crushed body
        // with y = -2 gives -2 * -1 = 2, which passes.
        EXPECT_GT(push.y * c.upwards, 0.0f);
        EXPECT_EQ(ragdoll->GetTransform()->Parent(), pools->RagdollParent());

        // The death effect, taken from its pool, plays where the enemy fell.
        std::vector<Engine::ParticleSystem*> effects;
        pools->GetGameObject()->GetComponentsInChildren<Engine::ParticleSystem>(effects);
        ASSERT_EQ(effects.size(), 1u);
        EXPECT_TRUE(effects.front()->IsPlaying());
        EXPECT_LT(Engine::Vec3::Distance(effects.front()->GetTransform()->Position(), at), 1e-4f);
        EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);
    }
}

TEST_F(EnemyTest, DyingAgainOrWithAnUnknownDeathTypeChangesNothing)
{
    Enemy* enemy = MakeEnemy("Small", Vector3(0.0f));
    // The event is subscribed to with an object and a method, so the counter needs a type of its
    // own.
    struct KillCount
    {
        int32_t sent = 0;
        void OnKilled() { ++sent; }
    } kills;
    Enemy::Killed.Subscribe(&kills, &KillCount::OnKilled);
    // A value outside the death types must be refused before anything is changed; the enemy stays
    // alive, in the list and without a ragdoll.
    enemy->Die(static_cast<DeathType>(3), nullptr);
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "deathType"));
    EXPECT_TRUE(enemy->IsAlive());
    EXPECT_TRUE(InList(enemy));
    EXPECT_TRUE(Ragdolls().empty()) << "no part of the death happened";

    // Whichever of these four calls ends the enemy, those after it reach a dead one, and together
    // they may leave only one ragdoll and one announcement.
    enemy->SufferDamage(5);
    enemy->Die(DeathType::DEFAULT, nullptr);
    enemy->SufferDamage(5);
    enemy->Die(DeathType::EXPLODED, nullptr);
    EXPECT_EQ(Ragdolls().size(), 1u) << "one death";
    EXPECT_EQ(kills.sent, 1) << "one death announced";
    EXPECT_FALSE(enemy->IsAlive());
    // The event is static and outlives this test, while the counter is a local. Left subscribed,
    // it would be called after it is gone by the next enemy killed.
    Enemy::Killed.Unsubscribe(&kills, &KillCount::OnKilled);
}

TEST_F(EnemyTest, AnEnemyWithoutDataFightsWithTheDefaultsAndDiesWithoutABody)
{
    // Everything but the data reference comes from the real template, so what differs below is
    // caused by the missing data alone.
    Engine::GameObject* object =
        Load(R"({"template": "Prefabs/Enemies/SmallEnemy", "overrides": {"Enemy": {"m_enemyData": null}}})");
    Enemy* enemy = object->GetComponent<Enemy>();
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "m_enemyData"));
    EXPECT_EQ(enemy->Health(), EnemyData::DEFAULT_HEALTH);
    EXPECT_FLOAT_EQ(enemy->AttackRange(), std::sqrt(EnemyData::DEFAULT_ATTACK_RANGE));
    // The missing data was already reported on loading. Clearing that makes sure the error looked
    // for at the end comes from the death.
    m_log.Clear();
    enemy->SufferDamage(1);
    EXPECT_FALSE(enemy->IsAlive());
    // The ragdoll is named by the data, so without data there is none to leave behind, and the
    // enemy must still die.
    EXPECT_TRUE(Ragdolls().empty());
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "ragdoll"));
}

TEST_F(EnemyTest, AKilledEnemyComesBackFromItsPoolAtFullHealthKnowingNothingOfItsLastLife)
{
    PoolManager* pools = MakePools();
    Player* soldier = Soldier(Vector3(1.0f, 0.0f, 0.0f));
    Enemy* enemy = pools->GetEnemyFromPool(GameEnums::EnemyType::SMALL);
    ASSERT_NE(enemy, nullptr);
    enemy->GetTransform()->SetPosition(Vector3(0.0f));
    enemy->OnSpawned();
    // The pool will hand out the same object again, so the raw pointer stays usable throughout
    // while this handle must read as gone once the first life ends.
    const Engine::Ref<Enemy> lastLife(enemy);
    ASSERT_TRUE(RunUntil(enemy, EnemyState::ATTACK));
    RunSeconds(0.5); // half-way through a kick
    const int32_t soldierHealth = soldier->Health();

    const int32_t health = enemy->Data()->m_health;
    // Takes all but the last point, one at a time: with a health of 3 this hits twice, and the
    // single hit after the loop kills. With a health of 1 the loop does not run at all.
    for (int32_t hit = 1; hit < health; ++hit)
        enemy->SufferDamage(1);
    EXPECT_TRUE(enemy->IsAlive()) << "alive until its health is gone";
    enemy->SufferDamage(1);
    EXPECT_FALSE(enemy->IsAlive());
    EXPECT_FALSE(InList(enemy));
    EXPECT_FALSE(lastLife.IsAlive()) << "handles to its last life read as gone";
    EXPECT_TRUE(enemy->GetStateMachine().IsState(EnemyState::DEAD));
    // Both calls reach an enemy that is already dead and back in its pool; a second ragdoll or a
    // second place in the queue would show in the checks below.
    enemy->Die(DeathType::CRUSHED, nullptr);
    enemy->SufferDamage(1);
    ASSERT_EQ(Ragdolls().size(), 1u);
    EXPECT_EQ(Ragdolls().front()->GetTransform()->Parent(), pools->RagdollParent());

    Enemy* again = pools->GetEnemyFromPool(GameEnums::EnemyType::SMALL);
    EXPECT_EQ(again, enemy) << "its pool's one idle enemy";
    // Had the enemy been queued twice, this second request would hand out the very object that is
    // already in use.
    EXPECT_NE(pools->GetEnemyFromPool(GameEnums::EnemyType::SMALL), enemy)
        << "queued once, however often it died";
    // 24 units from the soldier, so health lost in the short time that follows would point to the
    // old kick and not to a new one.
    again->GetTransform()->SetPosition(Vector3(25.0f, 0.0f, 0.0f));
    again->OnSpawned();
    EXPECT_EQ(again->Health(), health);
    EXPECT_EQ(again->Target(), nullptr);
    EXPECT_FALSE(again->IsAttacking());
    Frame();
    EXPECT_EQ(again->CurrentState(), EnemyState::SEARCH);
    // The kick was cut off half-way through its 1 s, so 1.5 s is ample for a leftover finish
    // action to strike.
    RunSeconds(1.5);
    EXPECT_EQ(soldier->Health(), soldierHealth) << "the kick of its last life never lands";
    EXPECT_EQ(again->Target(), soldier) << "a new chase";
}

} // namespace
