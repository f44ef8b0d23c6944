// The timer: a countdown's display and its time actions at fixed steps, the finished callback
// once at 0, a stopwatch firing its largest action first, the display formats, Reset by
// direction, and countdowns of no time finishing once.

#include "framework/gameplay/Behaviours/BoundCallsFixture.h"

#include "framework/gameplay/Widgets/TimerWidget.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"

#include <limits>
#include <string>
#include <vector>

namespace
{
using MWGameplay::TimerWidget;
using TimerFormat = TimerWidget::Format;

// The base fixture loads objects from JSON and keeps the recorder's calls in order, so a fired
// action shows up in Calls() as, for example, "Text(8)".
class TimerWidgetTest : public BoundCallsTesting::BoundCallsTest
{
protected:
    // A timer showing whole seconds on its own text, with actions at the given seconds, each
    // calling the recorder's Text with its second.
    TimerWidget* Make(const std::vector<int>& actionSeconds, const char* format = "SECONDS")
    {
        // For {3, 8} this builds two entries parted by a comma, each second written once as the
        // number "time" and once as the quoted argument. An empty list leaves an empty array.
        // Nothing is escaped, so the format must be a plain name.
        std::string actions;
        for (int second : actionSeconds)
            actions +=
                std::string(actions.empty() ? "" : ", ") + R"({ "time": )" + std::to_string(second) +
                R"(, "action": [ { "target": { "ref": "rec/BoundCallRecorder" }, "method": "Text", "argument": ")" +
                std::to_string(second) + R"(" } ] })";
        // EXPECT is used because the ASSERT macros return nothing and cannot stand in a function
        // that returns a pointer.
        EXPECT_TRUE(LoadObjects(R"({ "id": "timer", "name": "Timer", "components": [
            { "type": "Text" },
            { "type": "TimerWidget", "fields": { "m_display": { "ref": "timer/Text" }, "m_displayFormat": ")" +
                                std::string(format) + R"(", "m_timeActions": [ )" + actions + " ] } } ] }"));
        return World().Find("Timer")->GetComponent<TimerWidget>();
    }
    std::string Shown() { return World().Find("Timer")->GetComponent<Engine::Text>()->GetText(); }
};

TEST_F(TimerWidgetTest, ACountdownFiresEachActionWhenItFirstShowsThatSecondAndFinishesOnceAtZero)
{
    // The actions are listed in rising order but must fire as 8 then 3, so the countdown decides
    // the order, not the list.
    TimerWidget* timer = Make({3, 8});
    int finished = 0;
    timer->StartCountDown(10.0f, [&] { ++finished; });
    std::vector<std::string> firstShown; // the display in the frame each action fired
    // 60 frames of 0.25 s are 15 s, more than the 10 s countdown, so a timer that never stops
    // fails the checks instead of hanging the test.
    for (int i = 0; i < 60 && timer->IsRunning(); ++i)
    {
        // Comparing the call count around one frame ties each action to the text displayed in that
        // same frame.
        const size_t before = Calls().size();
        Frame(0.25);
        if (Calls().size() > before)
            firstShown.push_back(Shown());
    }
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Text(8)", "Text(3)"}));
    EXPECT_EQ(firstShown, (std::vector<std::string>{"8", "3"}));
    // ActionTime() is static and still holds the second of the last action fired.
    EXPECT_EQ(TimerWidget::ActionTime(), 3);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(timer->GetTime(), 0.0f);
    EXPECT_EQ(Shown(), "0");
    Frames(10, 0.25);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(timer->GetTime(), 0.0f);
}

TEST_F(TimerWidgetTest, AStopwatchFiresItsLargestActionFirstThenOnePerNewSecond)
{
    TimerWidget* timer = Make({1, 5, 2}, "SECONDS_PLUS_1");
    timer->StartTimer();
    // An action may fire once its time is at or above the current second, and each new second
    // takes just the largest one left. Second 0 therefore takes 5 out of {1, 5, 2}.
    Frame(0.25);
    EXPECT_EQ(Calls(), std::vector<std::string>{"Text(5)"}) << "5 is at or above second 0";
    EXPECT_EQ(Shown(), "1");
    Frames(2, 0.25);
    EXPECT_EQ(Calls().size(), 1u) << "still second 0";
    // 0.25 is exact in binary, so the fourth frame lands on 1.0 precisely. Both 2 and 1 qualify
    // here, and the larger goes first.
    Frame(0.25); // second 1: 2 is at or above it
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Text(5)", "Text(2)"}));
    // These 12 frames run on to 4.0 s, passing seconds 2, 3 and 4, so the action at 1 stays
    // pending for good.
    Frames(12, 0.25);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Text(5)", "Text(2)"})) << "1 is below every later second";
    EXPECT_EQ(timer->PendingActionCount(), 1u);
}

TEST_F(TimerWidgetTest, TheDisplayFormats)
{
    // Fractions are cut, not rounded (3599.9 gives 59:59), minutes run past 99 without turning
    // into hours, and a negative time shows as 0.
    const struct
    {
        TimerFormat format;
        float seconds;
        const char* shown;
    } cases[] = {
        {TimerFormat::MINUTES_SECONDS, 75.4f, "01:15"},
        {TimerFormat::MINUTES_SECONDS, 0.0f, "00:00"},
        {TimerFormat::MINUTES_SECONDS, 3599.9f, "59:59"},
        {TimerFormat::MINUTES_SECONDS, 6000.0f, "100:00"},
        {TimerFormat::SECONDS, 9.99f, "9"},
        {TimerFormat::SECONDS_PLUS_1, 9.99f, "10"},
        {TimerFormat::SECONDS_PLUS_1, 0.0f, "1"},
        {TimerFormat::SECONDS, -3.0f, "0"},
    };
    for (const auto& c : cases)
    {
        char text[32];
        TimerWidget::FormatTime(c.format, c.seconds, text, sizeof(text));
        EXPECT_STREQ(text, c.shown) << c.seconds;
    }
}

TEST_F(TimerWidgetTest, ResetFollowsTheCountingDirectionAndPauseHoldsTheTime)
{
    TimerWidget* timer = Make({});
    timer->StartCountDown(6.0f);
    // Eight quarter seconds take 2 s off the 6.
    Frames(8, 0.25);
    EXPECT_FLOAT_EQ(timer->GetTime(), 4.0f);
    timer->PauseTimer();
    Frames(4, 0.25);
    EXPECT_FLOAT_EQ(timer->GetTime(), 4.0f);
    timer->Reset();
    EXPECT_FLOAT_EQ(timer->GetTime(), 0.0f) << "a countdown resets to 0";
    // The stopwatch starts from the 0 left by the reset: 4 x 0.25 + 10 = 11.
    timer->StartTimer();
    Frames(4, 0.25);
    timer->AddTime(10.0f);
    EXPECT_FLOAT_EQ(timer->GetTime(), 11.0f);
    // The 6 comes from the countdown started at the top of this test; StartTimer does not clear
    // it. Resetting does not stop the timer either.
    timer->Reset();
    EXPECT_FLOAT_EQ(timer->GetTime(), 6.0f) << "a stopwatch resets to the last countdown's start";
    EXPECT_TRUE(timer->IsRunning());
}

TEST_F(TimerWidgetTest, ACountdownOfNoTimeFinishesOnceAtTheNextUpdate)
{
    TimerWidget* timer = Make({});
    // NaN fails every ordered comparison, so a plain "seconds <= 0" check would let it through.
    // Reusing one timer also shows that it can be started again after finishing.
    for (const float seconds : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        int finished = 0;
        timer->StartCountDown(seconds, [&] { ++finished; });
        EXPECT_FLOAT_EQ(timer->GetTime(), 0.0f);
        Frames(3);
        EXPECT_EQ(finished, 1) << seconds;
        EXPECT_FALSE(timer->IsRunning());
        EXPECT_EQ(Shown(), "0");
    }
}

} // namespace
