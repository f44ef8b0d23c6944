// `squad --heat-map FILE`: the option on the command line, and a headless run with scripted
// presses that writes their counts and the picture at exit, or fails clearly when it cannot.

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "app/HeatMapFile.h"

#include "framework/core/Encoding/Base64.h"
#include "framework/gameplay/Input/TouchCounterRecorder.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/render/Screen.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
using MWGameplay::TouchCounterRecorder;

// ParseOptions hands back the options and an error text in one result, so each check reads one
// half of it. A missing value and an empty value are told apart by their messages.
TEST(HeatMapOptionTest, TheOptionNeedsAFileName)
{
    EXPECT_EQ(Squad::ParseOptions({"--heat-map", "out/heat.txt"}).options.heatMap, "out/heat.txt");
    EXPECT_EQ(Squad::ParseOptions({"--heat-map", ""}).error,
              "--heat-map needs a file name, got an empty value");
    EXPECT_EQ(Squad::ParseOptions({"--heat-map"}).error, "--heat-map needs a value");
    // Without the option the file name stays empty.
    EXPECT_TRUE(Squad::ParseOptions({}).options.heatMap.empty());
    EXPECT_NE(std::string(Squad::UsageText()).find("--heat-map F"), std::string::npos);
}

// Run must come before Cell: the screen size that Cell needs is noted only while the game is
// running.
class HeatMapRunTest : public ::testing::Test
{
protected:
    // Runs the game headless for `frames` frames with `touches` as input, recording the heat map
    // to `file`; notes the screen size the run had.
    int Run(int64_t frames, const fs::path& file, Engine::ScriptedInputSource& touches)
    {
        Squad::AppOptions options;
        options.headless = true;
        options.frames = frames;
        options.dataDir = m_data.Path().string();
        options.heatMap = file.string();
        Squad::GameApp app(std::move(options));
        // The hook is called again on later frames, so this flag keeps the touches from being
        // registered more than once.
        bool added = false;
        app.SetFrameHook(
            [&](int64_t)
            {
                if (!added)
                    Engine::InputSystem::Get().AddSource(&touches);
                added = true;
                m_width = static_cast<float>(Engine::Screen::Width());
                m_height = static_cast<float>(Engine::Screen::Height());
            });
        const int status = app.Run();
        // The input system is shared by the whole process, while the touches belong to the calling
        // test. They have to be taken out before that test's local object is destroyed.
        Engine::InputSystem::Get().RemoveSource(&touches);
        return status;
    }

    // The cell of a press at pixels from the bottom left on the run's screen.
    size_t Cell(float x, float y) const
    {
        // The y is flipped here, because the touches count it from the bottom. The value() call
        // throws if the point has no cell, which fails the test.
        return TouchCounterRecorder::CellIndex({}, x, m_height - y, m_width, m_height).value();
    }

    Engine::Testing::ScratchDir m_data;
    float m_width = 0.0f;
    float m_height = 0.0f;
};

TEST_F(HeatMapRunTest, AHeadlessRunWritesTheCountsOfItsPresses)
{
    Engine::ScriptedInputSource touches;
    // Two presses at one point and one at another, each released a frame later. The last release
    // is at frame 31, inside the 40 frames of the run.
    touches.PointerDown(10, 1, Engine::Vector2(270.0f, 150.0f));
    touches.PointerUp(11, 1, Engine::Vector2(270.0f, 150.0f));
    touches.PointerDown(20, 1, Engine::Vector2(270.0f, 150.0f));
    touches.PointerUp(21, 1, Engine::Vector2(270.0f, 150.0f));
    touches.PointerDown(30, 1, Engine::Vector2(5.0f, 955.0f));
    touches.PointerUp(31, 1, Engine::Vector2(5.0f, 955.0f));
    const fs::path file = m_data.Path() / "heat.txt";
    ASSERT_EQ(Run(40, file, touches), 0);

    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    // The text is decoded with its final newline still on it, so the decoder has to accept that.
    const std::optional<std::string> bytes = MWCore::Utils::Base64::Decode(text);
    ASSERT_TRUE(bytes);
    // One byte for each of 50 cells, zero where nothing was pressed.
    std::vector<uint8_t> expected(50, 0);
    // The two points must lie in different cells. If they shared one, the next line would replace
    // this 2 with a 1.
    expected[Cell(270.0f, 150.0f)] = 2;
    expected[Cell(5.0f, 955.0f)] = 1;
    EXPECT_EQ(std::vector<uint8_t>(bytes->begin(), bytes->end()), expected);
    EXPECT_TRUE(fs::is_regular_file(Squad::HeatMapFile::PicturePath(file.string())));
}

TEST_F(HeatMapRunTest, AHeatMapThatCannotBeWrittenFailsTheRun)
{
    Engine::ScriptedInputSource touches;
    // The folder is never created, so the file cannot be opened for writing, and the run has to
    // report that in its exit status.
    const fs::path file = m_data.Path() / "no such folder" / "heat.txt";
    testing::internal::CaptureStderr();
    const int status = Run(3, file, touches);
    const std::string stderrText = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_NE(stderrText.find("squad: could not write the heat map: cannot write " + file.string()),
              std::string::npos)
        << stderrText;
}

} // namespace
