#include "framework/gameplay/Levels/LevelListFixtures.h"
#include "support/TestWorld.h"

#include "framework/gameplay/Levels/LevelDataLocal.h"
#include "framework/gameplay/Levels/LevelLooping.h"
#include "framework/gameplay/Levels/LevelOrderManager.h"

#include <vector>

using MWGameplay::LevelOrderManager;
using OrderType = LevelOrderManager::OrderType;
using Strings = std::vector<std::string>;

namespace
{
using LevelOrderTest = Squad::Testing::TestWorld;

TEST(LoopedLevelTest, LevelsPastTheEndReplayTheLastBufferEntries)
{
    struct Case
    {
        int32_t length, buffer;
        std::vector<int32_t> levels, entries;
    };
    const Case cases[] = {
        {10, 3, {0, 9, 10, 11, 12, 13}, {0, 9, 7, 8, 9, 7}},
        {10, 0, {10, 11, 25}, {0, 1, 5}},   // 0 loops through the whole list
        {10, 10, {10, 11, 25}, {0, 1, 5}},  // ... as does the list's length
        {10, 40, {10, 11, 25}, {0, 1, 5}},  // a larger buffer counts as the length
        {5, 2, {5, 6, 7, 8}, {3, 4, 3, 4}}, //
        {5, 2, {-3}, {0}},                  // a negative level counts as 0
        {0, 2, {0, 4}, {-1, -1}},           // an empty list has no entry
    };
    for (const Case& c : cases)
        for (size_t i = 0; i < c.levels.size(); ++i)
            EXPECT_EQ(MWGameplay::LoopedLevel(c.levels[i], c.buffer, c.length), c.entries[i])
                << "length " << c.length << ", buffer " << c.buffer << ", level " << c.levels[i];
}

TEST_F(LevelOrderTest, EachOrderNamesTheScenesOfAStageLeavingOutEmptyNames)
{
    auto multi = Squad::Testing::MultiList({{"A1", "A2", "A3"}, {"B1"}});
    multi->startScene = SceneReference("Start");
    multi->inbetweenScene = SceneReference("Link");
    auto simple = Squad::Testing::SimpleList({"S0", "S1"});
    simple->finalScene = SceneReference("End");

    struct Case
    {
        OrderType order;
        int32_t level, stage;
        Strings scenes;
        int32_t stageCount;
    };
    const Case cases[] = {
        {OrderType::LEVELS, 1, 0, {"S1", "End"}, 1},
        {OrderType::LEVELS, 2, 0, {"S0", "End"}, 1}, // looped back to the first level
        {OrderType::LEVELS_WITH_STAGES, 0, 1, {"Start", "A2"}, 3},
        {OrderType::LEVELS_WITH_STAGES, 1, 0, {"Start", "B1"}, 1},
        {OrderType::LEVELS_WITH_CHUNKS, 0, 2, {"Start", "A1", "Link", "A2", "Link", "A3"}, 3},
        {OrderType::LEVELS_WITH_STAGE_WITH_CHUNKS, 0, 0, {}, 3},
        {OrderType::OVERRIDE, 0, 0, {}, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "order " << static_cast<int>(c.order) << ", level " << c.level);
        Engine::GameObject* object = Engine::GameObject::Create("Levels");
        LevelDataLocal* data = object->AddComponent<LevelDataLocal>();
        data->SetLists(simple.get(), multi.get(), 0);
        LevelOrderManager* order = object->AddComponent<LevelOrderManager>();
        order->SetLevelData(data, c.order);

        EXPECT_EQ(order->GetScenes(c.level, c.stage), c.scenes);
        EXPECT_EQ(order->GetStageCount(c.level), c.stageCount);
        Engine::DestroyImmediate(object);
    }
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);
}

TEST_F(LevelOrderTest, TheBufferIsCappedAtTheListLengthWhenTheOrderIsSet)
{
    auto multi = Squad::Testing::MultiList({{"A"}, {"B"}, {"C"}});
    LevelDataLocal* data = Engine::GameObject::Create("Levels")->AddComponent<LevelDataLocal>();
    data->SetLists(nullptr, multi.get(), 7);
    data->SetOrder(OrderType::LEVELS_WITH_STAGES);
    EXPECT_EQ(data->LoopedLevelBuffer(), 3);
}

TEST_F(LevelOrderTest, StageKeysAndBadRequests)
{
    EXPECT_EQ(LevelOrderManager::GetSenarioKey(12, 3), "l12s3");
    EXPECT_EQ(LevelOrderManager::GetSenarioKey(3, 0), "l3s0");

    auto multi = Squad::Testing::MultiList({{"A1", "A2"}});
    Engine::GameObject* object = Engine::GameObject::Create("Levels");
    LevelDataLocal* data = object->AddComponent<LevelDataLocal>();
    data->SetLists(nullptr, multi.get(), 0);
    LevelOrderManager* order = object->AddComponent<LevelOrderManager>();
    order->SetLevelData(data, OrderType::LEVELS_WITH_STAGES);

    EXPECT_EQ(order->GetScenes(0, 2), Strings{});
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "level 0 has no stage 2"));

    order->SetLevelData(data, OrderType::LEVELS); // the simple list is missing
    m_log.Clear();
    EXPECT_EQ(order->GetScenes(0, 0), Strings{});
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "m_simpleList"));
}
} // namespace
