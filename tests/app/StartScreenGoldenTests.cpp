// The start screen with the settings pop-up open, rendered off-screen by the game itself,
// matches the committed picture (SQUAD_UPDATE_GOLDEN=1 rewrites it). The suite is named
// GoldenImage* because it drives real GL, whose driver leaks what LeakSanitizer cannot follow.

#include "support/GlRequirement.h"
#include "support/ScratchDir.h"

#include "app/GameApp.h"
#include "framework/core/PopUps/SettingsButton.h"
#include "platform/render/Image.h"
#include "platform/render/ImageComparison.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
const std::string GOLDEN = std::string(SQUAD_TEST_DATA_DIR) + "/golden/start_settings.png";
constexpr int32_t CHANNEL_TOLERANCE = 24;
constexpr double DIFFERING_SHARE = 0.005; // a lost widget differs by far more

TEST(GoldenImageStartScreenTest, TheSettingsPopUpOverTheStartScreenMatchesTheCommittedPicture)
{
    Engine::Testing::ScratchDir scratch;
    const std::string shot = (scratch.Path() / "shot.png").string();
    Squad::AppOptions options;
    options.frames = 40;
    options.seed = 1;
    options.screenshot = shot;
    options.dataDir = (scratch.Path() / "data").string();
    Squad::GameApp app(options);
    // The pop-up opens as a tap on the start screen's SETTINGS button would; its intro is over
    // by the last frame.
    app.SetFrameHook(
        [](int64_t frame)
        {
            if (frame == 3)
                MWUserInterface::SettingsButton().OnPress();
        });
    if (app.Run() != 0 || !std::filesystem::exists(shot))
        SQUAD_GL_UNAVAILABLE("the game could not render off-screen here");

    std::string error;
    Engine::Image actual;
    ASSERT_TRUE(Engine::Image::LoadPng(shot, actual, error)) << error;
    if (const char* update = std::getenv("SQUAD_UPDATE_GOLDEN"); update && std::string(update) == "1")
    {
        ASSERT_TRUE(actual.SavePng(GOLDEN, error)) << error;
        GTEST_SKIP() << "rewrote " << GOLDEN;
    }
    Engine::Image expected;
    ASSERT_TRUE(Engine::Image::LoadPng(GOLDEN, expected, error))
        << error << " (SQUAD_UPDATE_GOLDEN=1 writes it)";
    const Engine::ImageComparison comparison =
        Engine::ImageComparison::Compare(expected, actual, CHANNEL_TOLERANCE);
    if (comparison.SizesMatch() && comparison.DifferingFraction() <= DIFFERING_SHARE)
        return;
    const std::string kept = (std::filesystem::current_path() / "start_settings.actual.png").string();
    actual.SavePng(kept, error);
    FAIL() << "the picture differs from " << GOLDEN << ": " << comparison.DifferingPixels() << " pixels ("
           << comparison.DifferingFraction() * 100.0 << " %); wrote " << kept;
}
} // namespace
