// The ghost leader in a whole game, headless: the squad leader's run of a completed stage is
// recorded, and when the same stage comes up again (level 2 starts with level 0's second stage,
// laid elsewhere in the world) its ghost leader walks the recorded path there; with the
// settings switch off the stage is played without it.

#include "app/GameApp.h"

#include "framework/core/UI/ScreenManager.h"
#include "framework/gameplay/Economy/VideoEarningsButtons.h"
#include "framework/gameplay/Levels/LevelManager.h"
#include "game/Flow/GameManager.h"
#include "game/Flow/LevelCompleteScreen.h"
#include "game/Ghosts/GhostLeader.h"
#include "game/Ghosts/GhostLeaderSettings.h"
#include "game/Ghosts/GhostStage.h"
#include "game/Squad/FlockLeader.h"
#include "platform/app/Application.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/Vec3.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace
{
using Engine::Testing::ScratchDir;

constexpr double GHOST_RUN_FRAME_SECONDS = 1.0 / 60.0;
// On the recorded stage the leader point walks +Z at this speed for this many frames.
constexpr float GHOST_RUN_SPEED = 3.0f;
constexpr int GHOST_RUN_FRAMES = 120;
constexpr const char* GHOST_RUN_RECORDED_KEY = "l0s1";
constexpr const char* GHOST_RUN_REPLAYED_KEY = "l2s0";

GhostLeader* FindGhostLeader()
{
    for (const auto& object : Engine::World::Get().Objects())
        if (GhostLeader* leader = object->IsTemplate() ? nullptr : object->GetComponent<GhostLeader>())
            return leader;
    return nullptr;
}

class GhostLeaderRunTest : public ::testing::Test
{
protected:
    // Plays stage after stage: play starts once a stage has loaded, `step` is called after each
    // frame of play with the stage key and the frames played so far and says whether play goes
    // on; otherwise the squad is gone at once. The reward is taken and the next stage loads.
    // The run stops when `step` returns false on the stage named `lastKey`.
    using Step = std::function<bool(GameManager&, const std::string& key, int frame)>;
    int Play(const std::string& lastKey, const Step& step, const std::function<void()>& beforeStart = {})
    {
        Squad::AppOptions options;
        options.headless = true;
        options.dataDir = m_data.Path().string();
        options.frames = 8000;
        Squad::GameApp app(options);
        int frame = 0;
        bool rewardTaken = false;
        app.SetFrameHook([&](int64_t) { Advance(lastKey, step, beforeStart, frame, rewardTaken); });
        return app.Run();
    }

    void Advance(const std::string& lastKey, const Step& step, const std::function<void()>& beforeStart,
                 int& frame, bool& rewardTaken)
    {
        if (!GameManager::Exist() || !LevelManager::Exist())
            return;
        GameManager* manager = GameManager::Instance();
        const std::string key = LevelManager::Instance()->LoadedScenarioKey().value_or("");
        if (manager->IsStageLoaded() && !manager->IsPlaying() && !manager->IsStageEnding() &&
            !manager->IsStageComplete())
        {
            if (beforeStart)
                beforeStart();
            manager->StartGame();
            m_starts.insert_or_assign(
                key, Start{manager->PointToFollow->GetTransform()->Position(), *GhostStage::Current()});
            frame = 0;
            rewardTaken = false;
        }
        else if (manager->IsPlaying())
        {
            if (step(*manager, key, ++frame))
                return;
            if (key == lastKey)
                Engine::Application::Quit();
            else
                manager->Win();
        }
        else if (manager->IsStageComplete() && !rewardTaken)
        {
            auto* screen = dynamic_cast<LevelCompleteScreen*>(
                MWUserInterface::ScreenManager::Instance()->GetCurrentScreen());
            if (!screen)
                return;
            screen->OnButtonPressed(VideoEarningsButtons::ButtonTypePressed::COLLECT);
            rewardTaken = !manager->IsStageComplete();
        }
    }

    // Where the leader point was when play began on a stage, and how that stage lay.
    struct Start
    {
        Engine::Vector3 leader;
        GhostStage stage;
    };
    const Start& StartOf(const std::string& key) const { return m_starts.at(key); }

    void TearDown() override { Engine::AssetDatabase::SetDefaultRoot(); }

    Engine::LogCapture m_log;
    ScratchDir m_data;
    std::map<std::string, Start> m_starts;
};

TEST_F(GhostLeaderRunTest, AStagePlayedAgainShowsTheGhostLeaderOnTheRecordedPath)
{
    std::vector<Engine::Vector3> ghost;
    std::vector<bool> shown;
    const auto step = [&](GameManager& manager, const std::string& key, int frame)
    {
        if (key == GHOST_RUN_RECORDED_KEY && frame <= GHOST_RUN_FRAMES)
        {
            const float t = static_cast<float>(frame * GHOST_RUN_FRAME_SECONDS);
            manager.PointToFollow->GetTransform()->SetPosition(
                StartOf(key).leader + Engine::Vector3(0.0f, 0.0f, GHOST_RUN_SPEED * t));
            return true;
        }
        if (key != GHOST_RUN_REPLAYED_KEY)
            return false;
        const GhostLeader* leader = FindGhostLeader();
        shown.push_back(leader && leader->IsShown());
        ghost.push_back(leader ? leader->GetTransform()->Position() : Engine::Vector3(-1e6f));
        return frame < GHOST_RUN_FRAMES + 60;
    };
    EXPECT_EQ(Play(GHOST_RUN_REPLAYED_KEY, step), 0);
    ASSERT_TRUE(
        std::filesystem::exists(m_data.Path() / "Resources" / "GhostData" / "Track_lStage-2_g0.bytes"));
    ASSERT_EQ(ghost.size(), static_cast<size_t>(GHOST_RUN_FRAMES + 60));

    // The recorded line, in the recorded stage's frame, placed where that stage now lies.
    const Start& then = StartOf(GHOST_RUN_RECORDED_KEY);
    const Start& now = StartOf(GHOST_RUN_REPLAYED_KEY);
    const Engine::Vector3 laidApart = now.stage.ToWorld(then.stage.ToLocal(then.leader)) - then.leader;
    ASSERT_GT(Engine::Vec3::Magnitude(laidApart), 1.0f) << "the stage lies elsewhere the second time";
    for (int frame = 40; frame <= GHOST_RUN_FRAMES - 10; frame += 10)
    {
        const size_t at = static_cast<size_t>(frame - 1);
        ASSERT_TRUE(shown[at]) << frame;
        const float t = static_cast<float>(frame * GHOST_RUN_FRAME_SECONDS);
        const Engine::Vector3 recorded = then.leader + Engine::Vector3(0.0f, 0.0f, GHOST_RUN_SPEED * t);
        const Engine::Vector3 expected = now.stage.ToWorld(then.stage.ToLocal(recorded));
        EXPECT_LT(Engine::Vec3::Distance(ghost[at], expected), 0.2f) << "frame " << frame;
    }
    EXPECT_FALSE(shown.back()) << "the ghost goes when its run is over";
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);

    // The run stopped during play: the same stage comes up again, now with the switch off.
    bool everShown = false;
    EXPECT_EQ(Play(
                  GHOST_RUN_REPLAYED_KEY,
                  [&](GameManager&, const std::string&, int frame)
                  {
                      const GhostLeader* leader = FindGhostLeader();
                      everShown |= leader && leader->IsShown();
                      return frame < 60;
                  },
                  [] { GhostLeaderSettings::SetEnabled(false); }),
              0);
    EXPECT_EQ(StartOf(GHOST_RUN_REPLAYED_KEY).stage.Id(), "Stage-2");
    EXPECT_FALSE(everShown);
}
} // namespace
