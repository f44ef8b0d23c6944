#include "app/GameApp.h"

#include "framework/core/UI/ScreenManager.h"
#include "framework/gameplay/Economy/LocalBank.h"
#include "framework/gameplay/Economy/VideoEarningsButtons.h"
#include "framework/gameplay/Levels/LevelManager.h"
#include "framework/gameplay/Scenes/SceneHandler.h"
#include "framework/gameplay/Scenes/SceneRoot.h"
#include "game/Flow/GameManager.h"
#include "game/Flow/LevelCompleteScreen.h"
#include "game/SaveData/GameSaveData.h"
#include "platform/app/Application.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/scene/Transform.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
using Engine::Testing::ScratchDir;

// What one headless run saw of the stages it played.
struct Played
{
    std::vector<std::string> started;     // stage keys, in the order play started
    std::vector<std::string> firstScenes; // the stage's first scene, same order
    std::vector<float> rootStartZ;        // where each stage's first root starts
    std::string loadedAtQuit;             // the stage key loaded when the run stopped
    std::string sceneAtQuit;
};

class StageProgressionTest : public ::testing::Test
{
protected:
    // Plays the stages headless: starts play once a stage has loaded, ends it at once (as the
    // squad's end does), takes the reward, and stops as soon as the stage after the
    // `stages`-th completed one has loaded.
    int Play(int stages, Played& played)
    {
        Squad::AppOptions options;
        options.headless = true;
        options.dataDir = m_data.Path().string();
        options.frames = 6000;
        Squad::GameApp app(options);
        int completed = 0;
        bool rewardTaken = false;
        app.SetFrameHook(
            [&](int64_t)
            {
                if (!GameManager::Exist() || !LevelManager::Exist())
                    return;
                GameManager* manager = GameManager::Instance();
                const std::optional<std::string>& key = LevelManager::Instance()->LoadedScenarioKey();
                const bool waiting = manager->IsStageLoaded() && !manager->IsPlaying() &&
                                     !manager->IsStageEnding() && !manager->IsStageComplete();
                if (waiting && completed == stages)
                {
                    played.loadedAtQuit = key.value_or("");
                    const auto& names =
                        MWGameplay::SceneHandler::Instance()->GetSceneNamesForScenario(played.loadedAtQuit);
                    played.sceneAtQuit = names.empty() ? "" : names.front();
                    Engine::Application::Quit();
                    return;
                }
                if (waiting)
                {
                    Record(key.value_or(""), played);
                    rewardTaken = false;
                    manager->StartGame();
                }
                else if (manager->IsPlaying())
                {
                    manager->Win();
                }
                else if (manager->IsStageComplete() && !rewardTaken)
                {
                    auto* screen = dynamic_cast<LevelCompleteScreen*>(
                        MWUserInterface::ScreenManager::Instance()->GetCurrentScreen());
                    if (!screen)
                        return;
                    screen->OnButtonPressed(VideoEarningsButtons::ButtonTypePressed::COLLECT);
                    if (!manager->IsStageComplete()) // the press took effect
                    {
                        rewardTaken = true;
                        ++completed;
                    }
                }
            });
        return app.Run();
    }

    static void Record(const std::string& key, Played& played)
    {
        MWGameplay::SceneHandler* handler = MWGameplay::SceneHandler::Instance();
        played.started.push_back(key);
        const auto& names = handler->GetSceneNamesForScenario(key);
        played.firstScenes.push_back(names.empty() ? "" : names.front());
        const auto& roots = handler->GetAllRootsForScenario(key);
        const MWGameplay::SceneRoot* root = roots.empty() ? nullptr : roots.front().Get();
        played.rootStartZ.push_back(root ? (root->GetTransform()->Position() + root->StartPoint()).z : -1e9f);
    }

    int64_t SavedCoins() const
    {
        auto preferences =
            Engine::SqlitePreferences::Open(m_data.Path() / Engine::DataDirectory::PREFERENCES_FILE_NAME);
        if (!preferences)
            return -1;
        return GameSaveData::CreateStore(*preferences)->GetLong(MWGameplay::LocalBank::MONEY_KEY, {}, -1);
    }

    void TearDown() override { Engine::AssetDatabase::SetDefaultRoot(); }

    Engine::LogCapture m_log;
    ScratchDir m_data;
};

TEST_F(StageProgressionTest, ThreeStagesInARowAcrossALevelAndARestartOfTheGame)
{
    // Level 0 has two stages (Stage-1, Stage-2), level 1 one (Stage-3), level 2 starts with
    // Stage-2. The first run plays level 0 and stops; the second carries on from level 1.
    Played first;
    ASSERT_EQ(Play(2, first), 0);
    EXPECT_EQ(first.started, (std::vector<std::string>{"l0s0", "l0s1"}));
    EXPECT_EQ(first.firstScenes, (std::vector<std::string>{"Stage-1", "Stage-2"}));
    ASSERT_EQ(first.rootStartZ.size(), 2u);
    // Stage-1 spans 40 along +Z: the second stage starts where the first ended.
    EXPECT_NEAR(first.rootStartZ[1], first.rootStartZ[0] + 40.0f, 1e-3f);
    EXPECT_EQ(first.loadedAtQuit, "l1s0");

    Played second;
    ASSERT_EQ(Play(1, second), 0);
    EXPECT_EQ(second.started, (std::vector<std::string>{"l1s0"})) << "continues where the first run stopped";
    EXPECT_EQ(second.firstScenes, (std::vector<std::string>{"Stage-3"}));
    EXPECT_EQ(second.loadedAtQuit, "l2s0");
    EXPECT_EQ(second.sceneAtQuit, "Stage-2");
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);
    // Rewards of 100 x (level + 1), the level reached once each stage completed: 0, 1 and 2.
    EXPECT_EQ(SavedCoins(), 100 + 200 + 300);
}
} // namespace
