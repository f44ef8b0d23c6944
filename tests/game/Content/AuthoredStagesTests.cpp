// The shipped content, played through the real flow: every stage of the level list loads without
// an error or a warning and holds what a stage needs (its root, walkable ground and obstacles,
// the squad with its leader point, hostages, placed enemies, spawners of all three sizes, a tank,
// map points); the stages grow harder; and the list replays its last three levels past its end.

#include "game/Flow/FlowTestWorld.h"

#include "framework/gameplay/Input/MWVirtualJoystick.h"
#include "framework/gameplay/Levels/LevelManager.h"
#include "framework/gameplay/Levels/LevelOrderManager.h"
#include "framework/gameplay/Scenes/SceneHandler.h"
#include "framework/gameplay/Scenes/SceneRoot.h"
#include "game/Enemies/Enemy.h"
#include "game/Enemies/EnemySpawner.h"
#include "game/Pools/MapPoint.h"
#include "game/Pools/PoolManager.h"
#include "game/Squad/FlockLeader.h"
#include "game/Squad/Player.h"
#include "game/Tank/Tank.h"
#include "platform/navigation/NavMesh.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace
{

// The first error or warning logged, for the failure message.
std::string FirstStageProblem(const Engine::LogCapture& log)
{
    for (const Engine::LogCapture::Entry& entry : log.Entries())
        if (entry.severity >= Engine::LogSeverity::WARNING)
            return entry.text;
    return "";
}
using EnemyType = GameEnums::EnemyType;

// What one loaded stage scene holds, counted over its live objects.
struct AuthoredStageContents
{
    int roots = 0, soldiers = 0, hostages = 0, tanks = 0, leaders = 0, pools = 0, mapPoints = 0;
    int placedEnemies = 0, obstacles = 0;
    std::set<EnemyType> spawnerSizes;
    double weightedSpawnRate = 0.0; // enemies a second, a large one counting 3 and a giant 8
    bool leaderOnMesh = false;
};

double StageSizeWeight(EnemyType type)
{
    return type == EnemyType::GIANT ? 8.0 : type == EnemyType::LARGE ? 3.0 : 1.0;
}

AuthoredStageContents InspectStage(const std::string& scene)
{
    AuthoredStageContents found;
    constexpr int32_t ENVIRONMENT_LAYER = 12;
    for (const auto& object : Engine::World::Get().Objects())
    {
        if (object->IsTemplate() || !object->ActiveInHierarchy() || object->GetScene().Name() != scene)
            continue;
        found.roots += object->GetComponent<MWGameplay::SceneRoot>() ? 1 : 0;
        if (const Player* unit = object->GetComponent<Player>())
            ++(unit->CurrentState() == GameEnums::PlayerState::HOSTAGE ? found.hostages : found.soldiers);
        found.tanks += object->GetComponent<Tank>() ? 1 : 0;
        found.pools += object->GetComponent<PoolManager>() ? 1 : 0;
        found.mapPoints += object->GetComponent<MapPoint>() ? 1 : 0;
        found.placedEnemies += object->GetComponent<Enemy>() ? 1 : 0;
        found.obstacles += object->Layer() == ENVIRONMENT_LAYER ? 1 : 0;
        if (object->GetComponent<MWGameplay::MWVirtualJoystick>() && object->GetComponent<FlockLeader>() &&
            !object->GetComponent<Tank>())
        {
            ++found.leaders;
            Engine::Vector3 hit;
            found.leaderOnMesh =
                Engine::NavMesh::SamplePosition(object->GetTransform()->Position(), 0.5f, hit);
        }
        if (const EnemySpawner* spawner = object->GetComponent<EnemySpawner>())
        {
            found.spawnerSizes.insert(spawner->SpawnerType());
            found.weightedSpawnRate += StageSizeWeight(spawner->SpawnerType()) *
                                       spawner->NumberOfEnemiesToSpawn() / spawner->SpawnInterval();
        }
    }
    return found;
}

class AuthoredStagesTest : public Squad::Testing::FlowTestWorld
{
protected:
    void SetUp() override
    {
        FlowTestWorld::SetUp();
        StartMainScene();
    }

    static std::string LoadedScene()
    {
        const std::string key = LevelManager::Instance()->LoadedScenarioKey().value_or("");
        const auto& names = MWGameplay::SceneHandler::Instance()->GetSceneNamesForScenario(key);
        return names.empty() ? "" : names.front();
    }
};

TEST_F(AuthoredStagesTest, EveryStageLoadsCleanlyWithAllAStageNeedsAndTheyGrowHarder)
{
    std::map<std::string, AuthoredStageContents> stages; // by scene name: Stage-1 ... Stage-9
    // Levels 0 to 9 hold every stage scene at least once.
    while (Progress().GetCurrentLevel() < 10)
    {
        const std::string scene = LoadedScene();
        ASSERT_FALSE(scene.empty());
        if (!stages.count(scene))
            stages[scene] = InspectStage(scene);
        PlayStageToTheEnd();
        PressReward();
        RunUntilStageLoaded();
    }
    ASSERT_EQ(stages.size(), 9u);
    for (const auto& [scene, s] : stages)
    {
        SCOPED_TRACE(scene);
        EXPECT_EQ(s.roots, 1);
        EXPECT_EQ(s.leaders, 1);
        EXPECT_TRUE(s.leaderOnMesh) << "the squad starts on walkable ground";
        EXPECT_GE(s.soldiers, 6);
        EXPECT_GE(s.hostages, 2);
        EXPECT_EQ(s.tanks, 1);
        EXPECT_EQ(s.pools, 1);
        EXPECT_GE(s.mapPoints, 4);
        EXPECT_GE(s.placedEnemies, 3);
        EXPECT_GE(s.obstacles, 3);
        EXPECT_EQ(s.spawnerSizes,
                  (std::set<EnemyType>{EnemyType::SMALL, EnemyType::LARGE, EnemyType::GIANT}));
    }
    // The map sorts "Stage-1" ... "Stage-9" in play order: each is at least as hard as the last.
    double rate = 0.0;
    int placed = 0;
    for (const auto& [scene, s] : stages)
    {
        SCOPED_TRACE(scene);
        EXPECT_GT(s.weightedSpawnRate, rate);
        EXPECT_GE(s.placedEnemies, placed);
        rate = s.weightedSpawnRate;
        placed = s.placedEnemies;
    }
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u) << FirstStageProblem(m_log);
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::WARNING), 0u) << FirstStageProblem(m_log);
}

TEST_F(AuthoredStagesTest, PastTheLastLevelTheListReplaysItsLastThree)
{
    const MWGameplay::LevelOrderManager* order = MWGameplay::LevelOrderManager::Instance();
    const int32_t count = order->GetlevelCount();
    ASSERT_GE(count, 10);
    EXPECT_EQ(order->LoopedLevelBuffer(), 3);
    for (int32_t level = count; level < count + 7; ++level)
    {
        const int32_t replayed = count - 3 + (level - count) % 3;
        SCOPED_TRACE(level);
        ASSERT_EQ(order->GetStageCount(level), order->GetStageCount(replayed));
        for (int32_t stage = 0; stage < order->GetStageCount(level); ++stage)
            EXPECT_EQ(order->GetScenes(level, stage), order->GetScenes(replayed, stage));
    }
    for (int32_t level = 0; level < count; ++level)
        EXPECT_TRUE(order->GetStageCount(level) >= 1 && order->GetStageCount(level) <= 3) << level;
}

} // namespace
