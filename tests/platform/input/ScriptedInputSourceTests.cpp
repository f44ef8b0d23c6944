/*
 * Checks the scripted input source on its own, with no world or input system around it. Events
 * come from text, from a file or from code into one queue, ordered by frame and, within a frame,
 * by the order of adding. Poll hands over what is due by the given frame, late events included,
 * and PendingCount tells how many are left. Bad text is refused as a whole with an error naming
 * file and line, while a bad event from code is dropped singly and logged.
 */
#include "platform/core/Log.h"
#include "platform/input/ScriptedInputSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Engine;

namespace
{

struct Due
{
    // The frame of the poll that handed the event over, not the one it was scheduled for, so an
    // event delivered late would show up here.
    int64_t frame;
    InputEventKind kind;
    int32_t pointerId;
    Vector2 position;
    KeyCode key;
};

// Polls frame by frame up to `lastFrame` and lists what each poll handed over.
std::vector<Due> PollUpTo(ScriptedInputSource& source, int64_t lastFrame)
{
    std::vector<Due> seen;
    std::vector<InputEvent> events;
    for (int64_t frame = 1; frame <= lastFrame; ++frame)
    {
        // Emptied before each poll, so that no event is recorded twice.
        events.clear();
        source.Poll(frame, events);
        for (const InputEvent& e : events)
            seen.push_back(Due{frame, e.kind, e.pointerId, e.position, e.key});
    }
    return seen;
}

TEST(ScriptedInputSourceTest, ReadsTheDocumentedFormatInFrameOrder)
{
    ScriptedInputSource source;
    // Ten lines of this text are events. The rest is a comment line and a blank one, and the last
    // event has no newline after it. Frame 20 stands before 12 and 13, yet has to come out after
    // them.
    const LoadResult result = source.LoadText("session.input", R"(# a recorded press
20 up 0 300 780
12 down 0 270 800   # frames need not be in order
13 move 0 300.5 780

30 key space down
30 key UP up
31 key 1 down
40 focus lost
41 focus gained
42 cancel 3
43 resize 1080 1920)");
    ASSERT_TRUE(result) << result.Error();
    const std::vector<Due> seen = PollUpTo(source, 50);
    ASSERT_EQ(seen.size(), 10u);
    EXPECT_EQ(seen[0].frame, 12);
    EXPECT_EQ(seen[0].kind, InputEventKind::POINTER_DOWN);
    EXPECT_EQ(seen[0].position, (Vector2{270, 800}));
    EXPECT_EQ(seen[1].position, (Vector2{300.5f, 780}));
    EXPECT_EQ(seen[2].frame, 20);
    EXPECT_EQ(seen[2].kind, InputEventKind::POINTER_UP);
    EXPECT_EQ(seen[3].key, KeyCode::SPACE);
    // Key names in the text are not the enum's spellings: UP stands for UP_ARROW and 1 for ALPHA1.
    // Letter case does not follow the enum either, as "space" shows.
    EXPECT_EQ(seen[4].key, KeyCode::UP_ARROW);
    EXPECT_EQ(seen[4].kind, InputEventKind::KEY_UP);
    EXPECT_EQ(seen[5].key, KeyCode::ALPHA1);
    EXPECT_EQ(seen[6].kind, InputEventKind::FOCUS_LOST);
    EXPECT_EQ(seen[7].kind, InputEventKind::FOCUS_GAINED);
    EXPECT_EQ(seen[8].kind, InputEventKind::POINTER_CANCEL);
    EXPECT_EQ(seen[8].pointerId, 3);
    EXPECT_EQ(seen[9].kind, InputEventKind::RESIZE);
    EXPECT_EQ(source.PendingCount(), 0u);
}

TEST(ScriptedInputSourceTest, BadLineNamesTheFileAndLineAndLoadsNothing)
{
    struct Case
    {
        const char* line;
        // Only a part of the message is compared, which leaves the wording around it free to
        // change.
        const char* fragment;
    };
    // Frames count from 1, so 0 is refused just as a word is. A coordinate has to be a finite
    // float: 1e99 is a valid number but too large for one.
    const Case cases[] = {
        {"0 down 0 1 1", "frame '0'"},
        {"x down 0 1 1", "frame 'x'"},
        {"5", "missing after the frame"},
        {"5 jump 0 1 1", "unknown event 'jump'"},
        {"5 down 0 1", "expected '<frame> down|move|up"},
        {"5 down 0 1 1 1", "expected '<frame> down|move|up"},
        {"5 down 11 1 1", "pointer '11'"},
        {"5 move -1 1 1", "pointer '-1'"},
        {"5 up 0 nan 1", "coordinate 'nan'"},
        {"5 down 0 1 1e99", "coordinate '1e99'"},
        {"5 key hyperspace down", "unknown key 'hyperspace'"},
        {"5 key a pressed", "key action 'pressed'"},
        {"5 focus maybe", "focus 'maybe'"},
        {"5 resize 10 -1", "size '10 -1'"},
        {"5 cancel", "expected '<frame> cancel <pointer>'"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        ScriptedInputSource source;
        // The bad line comes third, after a good event and a comment. The error must therefore say
        // 3, counting the comment line, and the good event must not stay queued.
        const std::string text = "1 down 0 1 1\n# fine so far\n" + std::string(c.line) + "\n";
        const LoadResult result = source.LoadText("bot.input", text);
        ASSERT_FALSE(result);
        EXPECT_NE(result.Error().find("bot.input:3: "), std::string::npos) << result.Error();
        EXPECT_NE(result.Error().find(c.fragment), std::string::npos) << result.Error();
        EXPECT_EQ(source.PendingCount(), 0u);
    }
}

TEST(ScriptedInputSourceTest, LoadsFilesAndNamesOneThatCannotBeRead)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "squad-scripted-input-test";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "press.input";
    // The \r\n endings check that no carriage return sticks to the last number of a line. The
    // temporary stream closes at the end of the statement, so the file is complete before it is
    // loaded.
    std::ofstream(file) << "3 down 2 5 6\r\n4 up 2 5 6\r\n";

    ScriptedInputSource source;
    // These two are queued ahead of the load, at frames 3 and 9. The file's events at 3 and 4 have
    // to be merged between them, which gives Z, down, up, Y.
    source.KeyDown(3, KeyCode::Z);
    source.KeyDown(9, KeyCode::Y);
    ASSERT_TRUE(source.LoadFile(file));
    const std::vector<Due> seen = PollUpTo(source, 9);
    ASSERT_EQ(seen.size(), 4u); // merged in frame order; what was queued first stays first
    EXPECT_EQ(seen[0].key, KeyCode::Z);
    EXPECT_EQ(seen[1].kind, InputEventKind::POINTER_DOWN);
    EXPECT_EQ(seen[2].kind, InputEventKind::POINTER_UP);
    EXPECT_EQ(seen[3].key, KeyCode::Y);

    const LoadResult missing = source.LoadFile(dir / "absent.input");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.Error().find("absent.input"), std::string::npos) << missing.Error();
    std::filesystem::remove_all(dir);
}

TEST(ScriptedInputSourceTest, CodeEventsKeepOrderWithinAFrameAndLateOnesGoOutAtTheNextPoll)
{
    ScriptedInputSource source;
    source.KeyDown(5, KeyCode::A);
    source.KeyDown(3, KeyCode::B); // added out of order
    source.KeyDown(5, KeyCode::C);
    source.KeyDown(3, KeyCode::D);

    std::vector<InputEvent> events;
    source.Poll(4, events); // frames 1 to 3 were never polled: frame 3's events are late
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].key, KeyCode::B);
    EXPECT_EQ(events[1].key, KeyCode::D);

    source.Push(InputEvent::Key(InputEventKind::KEY_UP, KeyCode::E)); // at the next poll
    events.clear();
    source.Poll(5, events);
    ASSERT_EQ(events.size(), 3u);
    // E was added after A and C but comes out first, since a pushed event is due at once and
    // theirs were scheduled for frame 5.
    EXPECT_EQ(events[0].key, KeyCode::E);
    EXPECT_EQ(events[1].key, KeyCode::A);
    EXPECT_EQ(events[2].key, KeyCode::C);
}

TEST(ScriptedInputSourceTest, RefusesInvalidEventsFromCode)
{
    LogCapture log;
    ScriptedInputSource source;
    // Pointer 11 is out of range, NAN is not a position and NONE is not a key. Each call is
    // refused with one logged error, hence the count of 3.
    source.PointerDown(1, 11, {0, 0});
    source.PointerMove(1, 0, {NAN, 0});
    source.KeyDown(1, KeyCode::NONE);
    EXPECT_EQ(source.PendingCount(), 0u);
    EXPECT_EQ(log.Count(LogSeverity::ERROR), 3u);
}

} // namespace
