/*
 * Checks how a level and stage number become scene names, stage counts and IDs, from the bare
 * looping arithmetic up to the shipped level list. A list is handed to the data component, binding
 * an order to it checks the list and caps the loop buffer, and the order manager then answers
 * questions by level and stage. Lists have to be set before the order is bound, and they are
 * passed as plain pointers, so each test keeps its list alive itself. Bad requests give empty
 * answers, with an error in the log where the test looks for one.
 */
#include "framework/gameplay/Levels/LevelListFixtures.h"
#include "support/TestWorld.h"

#include "framework/gameplay/GameplayComponents.h"
#include "framework/gameplay/Levels/LevelDataLocal.h"
#include "framework/gameplay/Levels/LevelLooping.h"
#include "framework/gameplay/Levels/LevelOrderManager.h"
#include "framework/gameplay/Levels/StageDifficultyData.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneManager.h"

#include <optional>

#include <vector>

using MWGameplay::LevelOrderManager;
using OrderType = LevelOrderManager::OrderType;
using Strings = std::vector<std::string>;

namespace
{
using LevelOrderTest = Squad::Testing::TestWorld;

// Past the end, the entry is length - buffer + (level - length) % buffer. For a length of 10 and a
// buffer of 3, level 11 gives 7 + 1 % 3 = 8 and level 13 gives 7 + 3 % 3 = 7. Levels inside the
// list are their own entry.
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
    // LEVELS takes one scene from the simple list and has one stage per level. LEVELS_WITH_STAGES
    // loads the start scene and the one stage asked for, without the link scene.
    // LEVELS_WITH_CHUNKS ignores the stage and returns the whole level with the link between
    // neighbours. The last two orders name no scenes but still count the three stages of the
    // level.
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
        // Removed at once, so that the next case sets up its order without this one still in the
        // world.
        Engine::DestroyImmediate(object);
    }
    // No scenes for the last two orders is a regular answer and must not be logged as an error.
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);
}

TEST_F(LevelOrderTest, TheBufferIsCappedAtTheListLengthWhenTheOrderIsSet)
{
    auto multi = Squad::Testing::MultiList({{"A"}, {"B"}, {"C"}});
    LevelDataLocal* data = Engine::GameObject::Create("Levels")->AddComponent<LevelDataLocal>();
    data->SetLists(nullptr, multi.get(), 7);
    // The cap is applied here, not in SetLists, and needs no order manager: a buffer of 7 over
    // three levels becomes 3, which loops through the whole list.
    data->SetOrder(OrderType::LEVELS_WITH_STAGES);
    EXPECT_EQ(data->LoopedLevelBuffer(), 3);
}

TEST_F(LevelOrderTest, StageKeysAndBadRequests)
{
    // Both numbers go in as they are, counted from 0 and without padding.
    EXPECT_EQ(LevelOrderManager::GetSenarioKey(12, 3), "l12s3");
    EXPECT_EQ(LevelOrderManager::GetSenarioKey(3, 0), "l3s0");

    auto multi = Squad::Testing::MultiList({{"A1", "A2"}});
    Engine::GameObject* object = Engine::GameObject::Create("Levels");
    LevelDataLocal* data = object->AddComponent<LevelDataLocal>();
    data->SetLists(nullptr, multi.get(), 0);
    LevelOrderManager* order = object->AddComponent<LevelOrderManager>();
    order->SetLevelData(data, OrderType::LEVELS_WITH_STAGES);

    // The level has stages 0 and 1, so 2 is the first index past the end. Stages do not loop the
    // way levels do.
    EXPECT_EQ(order->GetScenes(0, 2), Strings{});
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "level 0 has no stage 2"));

    order->SetLevelData(data, OrderType::LEVELS); // the simple list is missing
    // Cleared after the order is bound, so that the error checked next must come from GetScenes
    // itself.
    m_log.Clear();
    EXPECT_EQ(order->GetScenes(0, 0), Strings{});
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "m_simpleList"));
}

TEST_F(LevelOrderTest, UniqueIdsAndServerDataPerOrder)
{
    auto multi = Squad::Testing::MultiList({{"A1", "A2"}});
    auto simple = Squad::Testing::SimpleList({"S0", "S1"});
    struct Case
    {
        OrderType order;
        int32_t level, stage;
        std::optional<std::string> uniqueId;
    };
    // Where an ID exists it is the scene name: the level's scene for LEVELS, the chunk at the
    // stage index for LEVELS_WITH_CHUNKS. A missing ID is an empty optional, so callers have to
    // test it before use.
    const Case cases[] = {
        {OrderType::LEVELS, 1, 0, "S1"},
        {OrderType::LEVELS_WITH_STAGES, 0, 1, std::nullopt},
        {OrderType::LEVELS_WITH_CHUNKS, 0, 1, "A2"},
        {OrderType::LEVELS_WITH_CHUNKS, 0, 2, std::nullopt}, // no such chunk
        {OrderType::LEVELS_WITH_STAGE_WITH_CHUNKS, 0, 0, std::nullopt},
        {OrderType::OVERRIDE, 0, 0, std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "order " << static_cast<int>(c.order) << ", stage " << c.stage);
        Engine::GameObject* object = Engine::GameObject::Create("Levels");
        LevelDataLocal* data = object->AddComponent<LevelDataLocal>();
        data->SetLists(simple.get(), multi.get(), 0);
        LevelOrderManager* order = object->AddComponent<LevelOrderManager>();
        order->SetLevelData(data, c.order);

        EXPECT_EQ(order->GetUniqueId(c.level, c.stage), c.uniqueId);
        // Authored lists describe no server level: an absent answer, never a failure.
        EXPECT_FALSE(order->GetServerLevelData(c.level, c.stage).has_value());
        EXPECT_TRUE(order->GetAllLevels().empty());
        Engine::DestroyImmediate(object);
    }
}

TEST_F(LevelOrderTest, FiltersAreKeptAndHandedToTheSourceBoundLater)
{
    auto multi = Squad::Testing::MultiList({{"A1"}, {"B1"}});
    Engine::GameObject* object = Engine::GameObject::Create("Levels");
    LevelDataLocal* data = object->AddComponent<LevelDataLocal>();
    data->SetLists(nullptr, multi.get(), 0);
    LevelOrderManager* order = object->AddComponent<LevelOrderManager>();
    int asked = 0;
    // Both filters are set while no data is bound yet; the manager has to hold on to them through
    // the SetLevelData call below.
    order->SetLevelDataFilter([&](const std::string&) { return ++asked > 0; });
    order->SetStageDataFilter([](const std::string& id) { return id.empty(); });
    order->SetLevelData(data, OrderType::LEVELS_WITH_STAGES);

    ASSERT_TRUE(order->LevelDataFilter());
    EXPECT_TRUE(order->StageDataFilter()(""));
    // The authored lists play as they stand.
    EXPECT_EQ(order->GetlevelCount(), 2);
    EXPECT_EQ(order->GetScenes(1, 0), Strings{"B1"});
}

TEST_F(LevelOrderTest, CustomDataIsReturnedOnlyAsItsOwnType)
{
    auto multi = Squad::Testing::MultiList({{"A1"}, {"B1"}});
    StageDifficultyData difficulty;
    // The entry refers to its custom data by object ID, not by pointer. The object must therefore
    // exist for as long as it is looked up.
    multi->levels[1].m_customData.id = difficulty.GetObjectId();
    Engine::GameObject* object = Engine::GameObject::Create("Levels");
    LevelDataLocal* data = object->AddComponent<LevelDataLocal>();
    data->SetLists(nullptr, multi.get(), 0);
    LevelOrderManager* order = object->AddComponent<LevelOrderManager>();
    order->SetLevelData(data, OrderType::LEVELS_WITH_STAGES);

    EXPECT_EQ(order->GetLevelCustomData<StageDifficultyData>(1), &difficulty);
    // Two levels and a buffer of 0: level 3 gives 0 + (3 - 2) % 2 = 1, so custom data follows the
    // same looping as the scenes.
    EXPECT_EQ(order->GetLevelCustomData<StageDifficultyData>(3), &difficulty) << "looped onto level 1";
    // The ID does resolve to an object here, but of another type; the answer is null and not a
    // wrongly cast pointer.
    EXPECT_EQ(order->GetLevelCustomData<MultiSceneListData>(1), nullptr) << "another type";
    EXPECT_EQ(order->GetLevelCustomData<StageDifficultyData>(0), nullptr) << "none authored";
    // A newly built object already has five entries without anything being filled in.
    EXPECT_EQ(difficulty.difficultyList.size(), 5u);
}

TEST_F(LevelOrderTest, AnEmptyLevelListIsAClearErrorAndYieldsNothing)
{
    MultiSceneListData empty;
    Engine::GameObject* object = Engine::GameObject::Create("Levels");
    LevelDataLocal* data = object->AddComponent<LevelDataLocal>();
    data->SetLists(nullptr, &empty, 3);
    LevelOrderManager* order = object->AddComponent<LevelOrderManager>();
    order->SetLevelData(data, OrderType::LEVELS_WITH_STAGES);

    // The error is logged when the order is bound, before a level is asked for.
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "no level"));
    EXPECT_EQ(order->GetlevelCount(), 0);
    // The buffer of 3 is capped at the length, here 0. LoopedLevel has no entry to give for an
    // empty list and returns -1, so level 4 must lead to empty answers and not to an index into
    // the list.
    EXPECT_EQ(order->LoopedLevelBuffer(), 0);
    EXPECT_EQ(order->GetStageCount(4), 0);
    EXPECT_EQ(order->GetScenes(4, 0), Strings{});
    EXPECT_FALSE(order->GetUniqueId(4, 0).has_value());
}

TEST_F(LevelOrderTest, TheShippedLevelListLoopsOverItsLastTwoLevels)
{
    MWGameplay::RegisterGameplayComponents();
    Engine::AssetDatabase::SetDefaultRoot();
    const MultiSceneListData* list = Engine::Resources::Load<MultiSceneListData>("Levels/MultiSceneList");
    ASSERT_NE(list, nullptr);
    // With only two levels, looping over the last two would be the same as looping over all of
    // them, and the test would prove nothing.
    ASSERT_GE(list->GetLevelCount(), 3);
    Engine::GameObject* object = Engine::GameObject::Create("Levels");
    LevelDataLocal* data = object->AddComponent<LevelDataLocal>();
    // Load returns a const list while SetLists takes a mutable pointer, hence the cast.
    data->SetLists(nullptr, const_cast<MultiSceneListData*>(list), 2);
    LevelOrderManager* order = object->AddComponent<LevelOrderManager>();
    order->SetLevelData(data, OrderType::LEVELS_WITH_STAGES);

    const int32_t length = list->GetLevelCount();
    // Four levels go round the buffer of two twice: for a length of 10, levels 10 to 13 give
    // entries 8, 9, 8, 9.
    for (int32_t level = length; level < length + 4; ++level)
    {
        // Worked out here without calling LoopedLevel, so a mistake in that function cannot cancel
        // itself out.
        const int32_t entry = length - 2 + (level - length) % 2;
        // The list loops with the buffer passed as the second argument, the order manager with the
        // one given to SetLists. Both are 2 and must land on the same entry.
        EXPECT_EQ(list->GetClientId(level, 2), list->levels[static_cast<size_t>(entry)].clientId);
        EXPECT_EQ(order->GetStageCount(level),
                  static_cast<int32_t>(list->levels[static_cast<size_t>(entry)].scenes.size()));
    }
    // Going through the authored levels once is enough, since later ones only repeat them. A
    // negative build index means that the scene could not be loaded in the game.
    for (int32_t level = 0; level < length; ++level)
        for (int32_t stage = 0; stage < order->GetStageCount(level); ++stage)
            for (const std::string& scene : order->GetScenes(level, stage))
                EXPECT_GE(Engine::SceneManager::BuildIndexOf(scene), 0) << scene << " is not in the build";
}
} // namespace
