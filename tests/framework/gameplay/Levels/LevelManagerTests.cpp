/*
 * Runs the level manager over a small authored list and real scene loading to check which stage it
 * loads and when it reports back. The saved progress picks a level and stage, the level order
 * turns them into scene names, and the scenes come and go over the following frames. Tests
 * therefore set the progress first, ask for a load or unload, and let frames pass before they look
 * at the scenes or count callbacks.
 */
#include "support/CoreServices.h"
#include "support/TestWorld.h"

#include "framework/gameplay/Levels/LevelDataLocal.h"
#include "framework/gameplay/Levels/LevelListFixtures.h"
#include "framework/gameplay/Levels/LevelManager.h"
#include "framework/gameplay/Levels/LevelOrderManager.h"
#include "framework/gameplay/Scenes/SceneHandler.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/SceneManager.h"

#include <memory>
#include <string>

using MWGameplay::LevelOrderManager;

namespace
{
class LevelManagerTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        // The test data holds the stage scenes, so the root is set before a test asks for one of
        // them.
        Engine::AssetDatabase::SetRoot(std::string(SQUAD_TEST_DATA_DIR) + "/levels");
        Engine::SceneManager::Install();
        m_services = std::make_unique<Squad::Testing::CoreServices>(m_prefs);
        // Level 0: stages A and B; level 1: stage C.
        m_list = Squad::Testing::MultiList({{"Stage-A", "Stage-B"}, {"Stage-C"}});
        Engine::GameObject* object = Engine::GameObject::Create("Levels");
        LevelDataLocal* data = object->AddComponent<LevelDataLocal>();
        // The component gets a plain pointer, so the fixture owns the list and keeps it beyond the
        // teardown of the world. A buffer of 0 makes levels past the end loop through the whole
        // list.
        data->SetLists(nullptr, m_list.get(), 0);
        object->AddComponent<LevelOrderManager>()->SetLevelData(
            data, LevelOrderManager::OrderType::LEVELS_WITH_STAGES);
        object->AddComponent<MWGameplay::SceneHandler>();
        m_levels = object->AddComponent<LevelManager>();
    }
    void TearDown() override
    {
        // The world goes first, while the test root is still set; the default root is then put
        // back for the tests that follow.
        TestWorld::TearDown();
        Engine::AssetDatabase::SetDefaultRoot();
    }

    // Stores the values as given, even negative ones or ones past the end, which the test of saved
    // indices needs.
    void SetProgress(int32_t level, int32_t stage)
    {
        m_services->Progress().OverrideLevel(level);
        m_services->Progress().OverrideStage(stage);
    }
    static bool Loaded(const char* scene) { return Engine::SceneManager::GetSceneByName(scene).IsValid(); }

    std::unique_ptr<Squad::Testing::CoreServices> m_services;
    std::unique_ptr<MultiSceneListData> m_list;
    LevelManager* m_levels = nullptr;
};

TEST_F(LevelManagerTest, LoadsTheStageTheProgressNamesAndCallsBackOnceItIsThere)
{
    SetProgress(0, 1);
    int calls = 0;
    bool loadedWhenCalled = false;
    m_levels->LoadCurrentStage(
        [&]
        {
            ++calls;
            loadedWhenCalled = Loaded("Stage-B");
        });
    // The key is there as soon as the load is asked for, before a frame has passed and the scene
    // has arrived.
    EXPECT_EQ(m_levels->LoadedScenarioKey(), "l0s1");
    Frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(loadedWhenCalled);
    EXPECT_FALSE(Loaded("Stage-A"));
}

TEST_F(LevelManagerTest, StageQuestionsFollowTheProgress)
{
    struct Case
    {
        int32_t level, stage, size;
        bool last;
    };
    // Two levels are authored, so level 2 replays level 0 with its two stages and level 3 replays
    // level 1 with its single one.
    const Case cases[] = {
        {0, 0, 2, false}, {0, 1, 2, true}, {1, 0, 1, true}, {2, 0, 2, false}, {3, 0, 1, true}};
    for (const Case& c : cases)
    {
        SetProgress(c.level, c.stage);
        EXPECT_EQ(m_levels->CurrentLevelSize(), c.size) << "level " << c.level;
        EXPECT_EQ(m_levels->IsLastStage(), c.last) << "level " << c.level << ", stage " << c.stage;
    }
}

TEST_F(LevelManagerTest, SavedIndicesOutsideTheLevelsAreBroughtBackBeforeTheLoad)
{
    struct Case
    {
        int32_t level, stage;
        int32_t expectedLevel, expectedStage;
        const char* scene;
    };
    // A stage out of range goes back to the first one and not to the nearest: stage 5 of level 0
    // becomes 0, not 1.
    const Case cases[] = {
        {-2, 0, 0, 0, "Stage-A"},
        {0, 5, 0, 0, "Stage-A"},
        {1, 1, 1, 0, "Stage-C"},
        {0, -1, 0, 0, "Stage-A"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "saved level " << c.level << ", stage " << c.stage);
        SetProgress(c.level, c.stage);
        m_log.Clear();
        bool loaded = false;
        m_levels->LoadCurrentStage([&] { loaded = Loaded(c.scene); });
        Frames(2);
        EXPECT_TRUE(loaded);
        EXPECT_EQ(m_services->Progress().GetCurrentLevel(), c.expectedLevel);
        EXPECT_EQ(m_services->Progress().GetCurrentStage(), c.expectedStage);
        // Level and stage are put right under a single warning; the log is cleared for each case
        // so that this count stands for one load.
        EXPECT_EQ(m_log.Count(Engine::LogSeverity::WARNING), 1u);
        // Three cases load Stage-A, and a copy left over from one would make the next pass without
        // loading anything.
        m_levels->UnloadLastStage({});
        Frames(2);
    }
}

TEST_F(LevelManagerTest, UnloadsOnlyAStageThatIsLoadedAndOnlyOnce)
{
    int unloads = 0;
    // With no stage loaded the callback is dropped, not run at once; the count of 1 at the end
    // includes this call.
    m_levels->UnloadLastStage([&] { ++unloads; });
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::WARNING, "no stage is loaded"));

    m_levels->LoadCurrentStage({});
    Frame();
    ASSERT_TRUE(Loaded("Stage-A"));
    m_levels->UnloadLastStage([&] { ++unloads; });
    m_levels->UnloadLastStage([&] { ++unloads; }); // a second press of the same button
    Frames(3);

    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(Loaded("Stage-A"));
    // The key goes away with the stage, so an absent key means that no stage is loaded.
    EXPECT_FALSE(m_levels->LoadedScenarioKey().has_value());
}
} // namespace
