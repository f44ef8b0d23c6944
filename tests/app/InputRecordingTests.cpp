// The --record-input writer and the --input reader agree: what is written reads back as the same
// events at the same frames, with the seed, the screen and the last frame.

#include "app/InputRecording.h"
#include "app/InputReplay.h"

#include "platform/input/ScriptedInputSource.h"
#include "platform/render/Screen.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
using Engine::InputEvent;
using Engine::InputEventKind;

// Binary mode keeps line ends as they were written, so offsets counted from the end of the text
// hold on every platform.
std::string ReadRecordingText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(InputRecordingTest, EveryEventKindRoundTripsThroughTheFileAtItsFrame)
{
    Engine::Testing::ScratchDir dir;
    Engine::ScriptedInputSource live;
    // 270.125 is exact as a float, but 0.1 and 959.999 are not. They show whether the file keeps
    // enough digits to give back the same floats.
    live.PointerDown(1, 1, Engine::Vector2(270.125f, 431.0f));
    live.PointerMove(3, 1, Engine::Vector2(0.1f, 959.999f));
    // Frames 3 and 9 hold two events each, so the order within a frame is tested too.
    live.PointerUp(3, 1, Engine::Vector2(0.1f, 959.999f));
    live.PointerCancel(4, 0);
    live.KeyDown(5, Engine::KeyCode::W);
    live.KeyUp(6, Engine::KeyCode::LEFT_ARROW);
    live.FocusLost(7);
    live.FocusGained(9);
    live.Resize(9, 720, 1280);

    const auto file = dir.Path() / "run.txt";
    std::string error;
    // The recording wraps the live source: polling it passes the events on and notes them for the
    // file.
    auto recording = Squad::InputRecording::Create(file.string(), &live, 4242u, 540, 960, error);
    ASSERT_TRUE(recording) << error;
    // Indexed by frame number. Frames run from 1 to 9, so slot 0 stays empty.
    std::vector<std::vector<InputEvent>> seen(10);
    for (int64_t frame = 1; frame < 10; ++frame)
        recording->Poll(frame, seen[frame]);
    EXPECT_EQ(recording->EventCount(), 9u);
    ASSERT_TRUE(recording->Finish(9));

    const std::string text = ReadRecordingText(file);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // text begins with these lines.
    EXPECT_EQ(text.rfind("# squad input recording\n# seed 4242\n# screen 540 960\n1 down 1 270.125 431\n", 0),
              0u)
        << text;
    EXPECT_NE(text.find("\n5 key W down\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n7 focus lost\n"), std::string::npos) << text;
    // The closing line is 8 characters long with its newline.
    EXPECT_EQ(text.substr(text.size() - 8), "# end 9\n");

    Squad::InputReplay replay;
    ASSERT_TRUE(replay.LoadFile(file)) << text;
    EXPECT_EQ(replay.Seed(), 4242u);
    EXPECT_EQ(replay.EndFrame(), 9);
    // False stands for focus lost, true for focus gained, and no value for a frame without a focus
    // line.
    EXPECT_EQ(replay.FocusChangeBefore(7), false);
    EXPECT_EQ(replay.FocusChangeBefore(9), true);
    EXPECT_EQ(replay.FocusChangeBefore(8), std::nullopt);
    // A replay scales pointers from the recorded 540 by 960 to the current screen, so the exact
    // comparison below needs a screen size that leaves them unchanged.
    Engine::Screen::ResetSize();
    for (int64_t frame = 1; frame < 10; ++frame)
    {
        std::vector<InputEvent> back;
        replay.Poll(frame, back);
        // This must stop the test on a mismatch, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(back.size(), seen[frame].size()) << "frame " << frame;
        for (size_t i = 0; i < back.size(); ++i)
        {
            EXPECT_EQ(back[i].kind, seen[frame][i].kind) << "frame " << frame;
            EXPECT_EQ(back[i].pointerId, seen[frame][i].pointerId);
            EXPECT_EQ(back[i].position, seen[frame][i].position) << "the same floats";
            EXPECT_EQ(back[i].key, seen[frame][i].key);
            EXPECT_EQ(back[i].width, seen[frame][i].width);
        }
    }
}

TEST(InputRecordingTest, AReplayOnAnotherScreenScalesThePointerAndBadCommentsAreRefused)
{
    Squad::InputReplay replay;
    // The screen doubles from 270 by 480 to 540 by 960, so the press at 135, 240 has to arrive at
    // 270, 480.
    ASSERT_TRUE(replay.LoadText("run", "# seed 7\n# screen 270 480\n2 down 1 135 240\n"));
    Engine::Screen::SetSize(540, 960);
    std::vector<InputEvent> events;
    replay.Poll(2, events);
    // The size is global, so it is put back before an assertion can end the test early.
    Engine::Screen::ResetSize();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].position, Engine::Vector2(270.0f, 480.0f));

    Squad::InputReplay plain;
    ASSERT_TRUE(plain.LoadText("plain", "# just a note\n3 key space down\n"));
    EXPECT_EQ(plain.Seed(), std::nullopt);
    EXPECT_EQ(plain.EndFrame(), std::nullopt);

    struct Case
    {
        const char* text;
        const char* fragment;
    };
    const Case cases[] = {
        {"# seed -4\n", "bad:1: the seed '-4'"},
        {"\n# screen 540\n", "bad:2: the screen '540'"},
        {"# end 0\n", "bad:1: the end frame '0'"},
        {"1 wiggle 1 2 3\n", "bad:1: unknown event 'wiggle'"},
    };
    for (const Case& c : cases)
    {
        Squad::InputReplay bad;
        const Engine::LoadResult result = bad.LoadText("bad", c.text);
        EXPECT_FALSE(result);
        EXPECT_NE(result.Error().find(c.fragment), std::string::npos) << result.Error();
    }

    Engine::Testing::ScratchDir dir;
    std::string error;
    // The parent folder does not exist, so Create returns nothing and fills in the error.
    EXPECT_FALSE(Squad::InputRecording::Create((dir.Path() / "no folder" / "r.txt").string(), nullptr, 1, 1,
                                               1, error));
    EXPECT_NE(error.find("cannot write the input recording"), std::string::npos) << error;
}

} // namespace
