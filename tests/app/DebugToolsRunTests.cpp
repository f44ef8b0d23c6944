// The app's debug tools end to end: the in-game tests of --self-test, the capture scene of
// --capture (held throughout when nobody can hold it), and the numbered frames of
// --screenshot-every.

#include "support/FileBytes.h"
#include "support/GlRequirement.h"
#include "support/ScratchDir.h"

#include "app/GameApp.h"
#include "framework/gameplay/Capture/CPILevelCompleteScreen.h"
#include "framework/gameplay/Input/TouchArea.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/ui/CanvasGroup.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
using Engine::Testing::ScratchDir;

// Runs the game's own tests through the app and reads back the JSON they leave, so that both the
// exit status and the individual results are checked.
TEST(DebugToolsRunTest, SelfTestRunsTheGamesTestsAndWritesTheirResultsUnderTheDataFolder)
{
    ScratchDir scratch;
    Squad::AppOptions options;
    options.selfTest = true;
    options.headless = true;
    options.dataDir = (scratch.Path() / "data").string();
    Squad::GameApp app(options);
    EXPECT_EQ(app.Run(), 0);

    const std::filesystem::path results =
        scratch.Path() / "data" / "MWTools" / "tmp" / "MallowUnitTestResults_EDIT.json";
    ASSERT_TRUE(std::filesystem::exists(results));
    const nlohmann::json json = nlohmann::json::parse(Squad::Testing::ReadBytes(results));
    // Requiring at least four records keeps the loop below from passing on an empty list, and at()
    // throws if the key is missing.
    ASSERT_GE(json.at("UnitTestInfo").size(), 4u);
    for (const nlohmann::json& record : json.at("UnitTestInfo"))
        EXPECT_TRUE(record.at("Result").get<bool>()) << record.dump();
    // A results path that ignored dataDir and was taken as relative would end up here.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "MWTools" / "tmp" /
                                         "MallowUnitTestResults_EDIT.json"))
        << "never the working folder";
}

// Follows a capture with nobody at the controls from its start to the completion screen, presses
// continue once, and looks at the last frame to see whether the scene began again.
TEST(DebugToolsRunTest, AHeadlessCaptureIsHeldUntilTheSequenceCompletesAndContinueStartsItOver)
{
    ScratchDir scratch;
    Squad::AppOptions options;
    options.capture = true;
    options.headless = true;
    // The 480 frames have to cover the six-second sequence, the press of continue and the reload
    // after it.
    options.frames = 480;
    options.dataDir = (scratch.Path() / "data").string();
    bool sawStandstill = false;
    bool completed = false;
    bool continued = false;
    bool startedOver = false;
    // Starts at 0 so that the final check for 1 also fails if the hook is never called.
    float lastScale = 0.0f;
    Squad::GameApp app(options);
    app.SetFrameHook(
        [&](int64_t frame)
        {
            Engine::World& world = Engine::World::Get();
            // Sampled ahead of the early return, so that a standstill in any frame is noticed,
            // including those after continue.
            sawStandstill = sawStandstill || Engine::Time::TimeScale() == 0.0f;
            lastScale = Engine::Time::TimeScale();
            Engine::GameObject* screen = world.Find("CompleteScreen");
            // This has to come before the return below, which leaves on every frame once continue
            // has been pressed. Requiring both no screen and a hint tells a restarted scene from
            // one that has merely closed the screen.
            if (frame == *options.frames)
                startedOver = continued && !screen && world.Find("Hint") != nullptr;
            if (!screen || continued)
                return;
            completed = true;
            EXPECT_EQ(world.Find("Hint"), nullptr) << "the hint has left";
            // Set before the press so that the button is pressed once, even if the screen can
            // still be found on later frames.
            continued = true;
            screen->GetComponent<CPILevelCompleteScreen>()->PressedContinue();
        });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(completed) << "the six-second sequence ends with the completion screen";
    EXPECT_FALSE(sawStandstill) << "the press is held, so game time never stops";
    EXPECT_EQ(lastScale, 1.0f);
    EXPECT_TRUE(startedOver) << "continue reloads the scene: the screen is hidden and the hint back";
}

// The counterpart of the held run: the press is let go at frame 20, which leaves 60 frames for
// time to wind down and the hint to fade in.
TEST(DebugToolsRunTest, ReleasingTheCaptureSlowsItToAStandstillAndBringsTheHintBack)
{
    ScratchDir scratch;
    Squad::AppOptions options;
    options.capture = true;
    options.headless = true;
    options.frames = 80;
    options.dataDir = (scratch.Path() / "data").string();
    // Both start at -1, a value neither check accepts, so a hint that is never found or a hook
    // that never runs fails the test.
    float hintAlpha = -1.0f;
    float lastScale = -1.0f;
    Squad::GameApp app(options);
    app.SetFrameHook(
        [&](int64_t frame)
        {
            // Sends the release as an input event, since a headless capture is held without any
            // pointer.
            if (frame == 20)
                MWGameplay::TouchArea::SendInputEvent(MWGameplay::TouchArea::PressType::UP);
            if (const Engine::GameObject* hint = Engine::World::Get().Find("Hint"))
                if (const auto* group = hint->GetComponent<Engine::CanvasGroup>())
                    hintAlpha = group->Alpha();
            // The hook goes on being called when game time stands still, so the last sample is the
            // state at the end of the run.
            lastScale = Engine::Time::TimeScale();
        });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_NEAR(hintAlpha, 1.0f, 1e-3f) << "the hint is back in";
    EXPECT_EQ(lastScale, 0.0f) << "game time has wound down to a standstill";
}

// Renders for real, so headless is left off: --screenshot-every cannot go with it.
TEST(GlScreenshotEveryTest, EveryNthFrameIsWrittenAsANumberedPicture)
{
    ScratchDir scratch;
    Squad::AppOptions options;
    options.capture = true;
    // 25 frames at one picture every 10 make two full intervals, hence two pictures and no third.
    // The file names count pictures, not frames.
    options.frames = 25;
    options.screenshotEvery = 10;
    options.screenshotDir = (scratch.Path() / "frames").string();
    options.dataDir = (scratch.Path() / "data").string();
    Squad::GameApp app(options);
    const int status = app.Run();
    // A failed run that did not even create the folder is put down to missing graphics support. If
    // the folder exists, the failure came later and the status check below reports it.
    if (status != 0 && !std::filesystem::exists(scratch.Path() / "frames"))
        SQUAD_GL_UNAVAILABLE("the game could not render off-screen here");
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(std::filesystem::exists(scratch.Path() / "frames" / "frame-000001.png"));
    EXPECT_TRUE(std::filesystem::exists(scratch.Path() / "frames" / "frame-000002.png"));
    EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "frames" / "frame-000003.png"));
}

} // namespace
