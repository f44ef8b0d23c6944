#include "support/TestWorld.h"

#include "framework/gameplay/Scenes/SceneHandler.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/SceneManager.h"

#include <string>
#include <vector>

using MWGameplay::SceneHandler;

namespace
{
class SceneHandlerTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        Engine::AssetDatabase::SetRoot(std::string(SQUAD_TEST_DATA_DIR) + "/levels");
        Engine::SceneManager::Install();
        m_handler = SceneHandler::Instance();
    }
    void TearDown() override
    {
        TestWorld::TearDown();
        Engine::AssetDatabase::SetDefaultRoot();
    }

    static int LoadedCopies(const std::string& name)
    {
        int copies = 0;
        for (int32_t i = 0; i < Engine::SceneManager::SceneCount(); ++i)
            copies += Engine::SceneManager::GetSceneAt(i).Name() == name ? 1 : 0;
        return copies;
    }

    SceneHandler* m_handler = nullptr;
};

TEST_F(SceneHandlerTest, CallsBackOnceWhenEverySceneOfTheScenarioHasLoaded)
{
    int calls = 0;
    int loadedWhenCalled = 0;
    m_handler->LoadScenario("l0s0", {"Stage-A", "Stage-B"},
                            [&]
                            {
                                ++calls;
                                loadedWhenCalled = LoadedCopies("Stage-A") + LoadedCopies("Stage-B");
                            });
    EXPECT_EQ(calls, 0);
    Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(loadedWhenCalled, 2);
    EXPECT_EQ(m_handler->GetScenesForScenario("l0s0").size(), 2u);
}

TEST_F(SceneHandlerTest, UnloadTakesTheScenariosOwnSceneCopiesOnly)
{
    m_handler->LoadScenario("old", {"Stage-A"}, {});
    Frame();
    m_handler->LoadScenario("new", {"Stage-A"}, {});
    int unloaded = 0;
    m_handler->UnloadScenario("old", [&] { ++unloaded; });
    EXPECT_FALSE(m_handler->HasScenario("old")) << "forgotten at once";
    Frame();

    EXPECT_EQ(unloaded, 1);
    ASSERT_EQ(m_handler->GetScenesForScenario("new").size(), 1u);
    EXPECT_TRUE(m_handler->GetScenesForScenario("new")[0].IsValid());
    EXPECT_EQ(LoadedCopies("Stage-A"), 1);
}

TEST_F(SceneHandlerTest, EmptyAndUnknownScenariosStillCompleteInALaterFrame)
{
    int loaded = 0;
    int unloaded = 0;
    m_handler->LoadScenario("empty", {}, [&] { ++loaded; });
    m_handler->UnloadScenario("never-loaded", [&] { ++unloaded; });
    EXPECT_EQ(loaded + unloaded, 0);
    Frame();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(unloaded, 1);
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::WARNING, "never-loaded"));
}

TEST_F(SceneHandlerTest, RefusesToLoadAKeyTwiceOrToUnloadWhileLoading)
{
    int calls = 0;
    m_handler->LoadScenario("l0s0", {"Stage-A"}, [&] { ++calls; });
    m_handler->LoadScenario("l0s0", {"Stage-B"}, [&] { calls += 10; });
    m_handler->UnloadScenario("l0s0", [&] { calls += 100; });
    Frames(3);

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(LoadedCopies("Stage-A"), 1);
    EXPECT_EQ(LoadedCopies("Stage-B"), 0);
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "already loaded"));
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "still loading"));
}

TEST_F(SceneHandlerTest, ASceneThatFailsToLoadIsLeftOutAndTheScenarioCompletes)
{
    int calls = 0;
    m_handler->LoadScenario("l0s0", {"Stage-A", "NotInTheBuild"}, [&] { ++calls; });
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(m_handler->GetScenesForScenario("l0s0").size(), 1u);
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "NotInTheBuild"));
}
} // namespace
