// The flow's screens, a fixed frame of play and the debug drawing, rendered off-screen by the
// game itself, match the committed pictures (SQUAD_UPDATE_GOLDEN=1 rewrites them). Each case runs
// in a process of its own under ctest: a replayed fight is the same from run to run only from a
// fresh process. The suite and its cases start GoldenImage because they drive real GL, whose
// driver leaks what LeakSanitizer cannot follow.

#include "support/GlRequirement.h"
#include "support/ScratchDir.h"

#include "app/GameApp.h"
#include "framework/core/PopUps/SettingsButton.h"
#include "game/Flow/GameScreenManager.h"
#include "platform/render/Image.h"
#include "platform/render/ImageComparison.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

namespace
{
constexpr int32_t CHANNEL_TOLERANCE = 24;
constexpr double DIFFERING_SHARE = 0.005; // a lost widget differs by far more

struct GoldenCase
{
    const char* picture; // under tests/data/golden, without ".png"
    std::function<void(int64_t frame)> hook;
    int64_t frames = 40;
    const char* input = nullptr; // a recorded run's input under tests/data/input, played back
    bool debugDraw = false;      // colliders, contacts and the navigation mesh drawn over the scene
};

void PrintTo(const GoldenCase& golden, std::ostream* out)
{
    *out << golden.picture;
}

void ShowOnFrame3(GameScreenManager::ScreenID screen, int64_t frame)
{
    if (frame == 3)
        GameScreenManager::PushScreen(screen, false);
}

class GoldenImageFlowScreensTest : public testing::TestWithParam<GoldenCase>
{
};

TEST_P(GoldenImageFlowScreensTest, TheScreenMatchesTheCommittedPicture)
{
    const GoldenCase& golden = GetParam();
    const std::string goldenPath = std::string(SQUAD_TEST_DATA_DIR) + "/golden/" + golden.picture + ".png";
    Engine::Testing::ScratchDir scratch;
    const std::string shot = (scratch.Path() / "shot.png").string();
    Squad::AppOptions options;
    options.frames = golden.frames;
    options.seed = 1;
    if (golden.input)
        options.input = std::string(SQUAD_TEST_DATA_DIR) + "/input/" + golden.input;
    options.screenshot = shot;
    options.dataDir = (scratch.Path() / "data").string();
    options.debugDraw = golden.debugDraw;
    Squad::GameApp app(options);
    app.SetFrameHook(golden.hook);
    if (app.Run() != 0 || !std::filesystem::exists(shot))
        SQUAD_GL_UNAVAILABLE("the game could not render off-screen here");

    std::string error;
    Engine::Image actual;
    ASSERT_TRUE(Engine::Image::LoadPng(shot, actual, error)) << error;
    if (const char* update = std::getenv("SQUAD_UPDATE_GOLDEN"); update && std::string(update) == "1")
    {
        ASSERT_TRUE(actual.SavePng(goldenPath, error)) << error;
        GTEST_SKIP() << "rewrote " << goldenPath;
    }
    Engine::Image expected;
    ASSERT_TRUE(Engine::Image::LoadPng(goldenPath, expected, error))
        << error << " (SQUAD_UPDATE_GOLDEN=1 writes it)";
    const Engine::ImageComparison comparison =
        Engine::ImageComparison::Compare(expected, actual, CHANNEL_TOLERANCE);
    if (comparison.SizesMatch() && comparison.DifferingFraction() <= DIFFERING_SHARE)
        return;
    const std::string kept =
        (std::filesystem::current_path() / (std::string(golden.picture) + ".actual.png")).string();
    actual.SavePng(kept, error);
    FAIL() << "the picture differs from " << goldenPath << ": " << comparison.DifferingPixels() << " pixels ("
           << comparison.DifferingFraction() * 100.0 << " %); wrote " << kept;
}

INSTANTIATE_TEST_SUITE_P(
    GoldenImage, GoldenImageFlowScreensTest,
    testing::Values(GoldenCase{"start_screen", nullptr},
                    // A fixed frame of play: the bot's recorded drags (seed 1) have filled the tank and
                    // driven it into the first wave; shells burst among the enemies.
                    GoldenCase{"mid_play", nullptr, 420, "mid_play.txt"},
                    // --debug-draw over the first stage: colliders green (triggers yellow), contacts red,
                    // the navigation mesh by area.
                    GoldenCase{"debug_draw", nullptr, 40, nullptr, true},
                    // The settings pop-up opens as a tap on the start screen's SETTINGS button would; its
                    // intro is over by the last frame.
                    GoldenCase{"start_settings",
                               [](int64_t frame)
                               {
                                   if (frame == 3)
                                       MWUserInterface::SettingsButton().OnPress();
                               }},
                    GoldenCase{"level_complete", [](int64_t frame)
                               { ShowOnFrame3(GameScreenManager::ScreenID::LEVEL_COMPLETE, frame); }},
                    GoldenCase{"game_over", [](int64_t frame)
                               { ShowOnFrame3(GameScreenManager::ScreenID::GAME_OVER, frame); }}),
    [](const testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.picture); });
} // namespace
