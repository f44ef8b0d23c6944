// The waits: frames counted from the starting frame, scaled against real seconds, the end of
// the frame, and stopping a wait before it calls back.

#include "tests/framework/gameplay/Tweens/TweenTestSupport.h"

#include "framework/gameplay/Tweens/CoroutineUtils.h"
#include "platform/scene/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using MWGameplay::CoroutineUtils;

struct FramesCase
{
    int32_t frames;
    int64_t calledAfterFrames; // 0: within the start itself
};

class WaitFramesCount : public TweenTesting::TweenWorld, public ::testing::WithParamInterface<FramesCase>
{
};

// Six frames are more than the longest wait of three, so a late or repeated callback shows up in
// the frame number or the call count. A count of 3 started in frame n has to call back in frame n
// + 3.
TEST_P(WaitFramesCount, CallsBackThatManyFramesAfterTheStart)
{
    const FramesCase c = GetParam();
    const int64_t startFrame = PrimeFrame(0.02);
    int64_t calledIn = -1;
    int calls = 0;
    Start(CoroutineUtils::WaitFrames(c.frames,
                                     [&]
                                     {
                                         ++calls;
                                         calledIn = Engine::Time::FrameCount();
                                     }));
    // Counts of 0 and -2 finish inside StartRoutine, so the call has to be visible before another
    // frame runs.
    if (c.calledAfterFrames == 0)
    {
        EXPECT_EQ(calls, 1) << "before StartRoutine returned";
    }
    Frames(6, 0.02);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledIn, startFrame + c.calledAfterFrames);
}

INSTANTIATE_TEST_SUITE_P(WaitFrames, WaitFramesCount,
                         ::testing::Values(FramesCase{-2, 0}, FramesCase{0, 0}, FramesCase{1, 1},
                                           FramesCase{3, 3}));

using Waits = TweenTesting::TweenWorld;

// Both waits start in the same frame and differ by clock alone: 0.5 s takes five frames of 0.1 s
// in real time, and ten at half speed.
TEST_F(Waits, DelayCountsScaledTimeAndDelayRealtimeRealTime)
{
    // Set before the priming frame, so that the frame time the routines see at their start is
    // already scaled.
    Engine::Time::SetTimeScale(0.5f);
    const int64_t startFrame = PrimeFrame(0.1);
    int64_t scaledIn = -1;
    int64_t realIn = -1;
    Start(CoroutineUtils::Delay(0.5f, [&] { scaledIn = Engine::Time::FrameCount(); }));
    Start(CoroutineUtils::DelayRealtime(0.5f, [&] { realIn = Engine::Time::FrameCount(); }));
    Frames(12, 0.1);
    EXPECT_EQ(realIn, startFrame + 5);
    EXPECT_EQ(scaledIn, startFrame + 10) << "0.05 s of game time per frame";
}

// Thirty frames are 3 s of real time, six times the delay, while game time stands still.
TEST_F(Waits, AtTimeScaleZeroOnlyTheRealtimeDelayEnds)
{
    Engine::Time::SetTimeScale(0.0f);
    PrimeFrame(0.1);
    int scaled = 0;
    int real = 0;
    Start(CoroutineUtils::Delay(0.5f, [&] { ++scaled; }));
    Start(CoroutineUtils::DelayRealtime(0.5f, [&] { ++real; }));
    Frames(30, 0.1);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
}

// Unlike WaitFrames(0), a zero Delay does not finish inside the start.
TEST_F(Waits, ZeroDelayCallsBackInTheNextFrame)
{
    const int64_t startFrame = PrimeFrame(0.1);
    int64_t calledIn = -1;
    Start(CoroutineUtils::Delay(0.0f, [&] { calledIn = Engine::Time::FrameCount(); }));
    EXPECT_EQ(calledIn, -1);
    Frame(0.1);
    EXPECT_EQ(calledIn, startFrame + 1);
}

// Records the order of the frame's late update and the wait's callback.
class FrameOrder : public Engine::Behaviour
{
public:
    std::vector<std::string>* order = nullptr;
    bool startWait = false;

protected:
    void Update() override
    {
        if (!startWait)
            return;
        // Cleared before the wait starts, so that the following frame does not start a second one
        // and add another entry.
        startWait = false;
        StartRoutine(CoroutineUtils::WaitForEndOfFrame([this] { order->push_back("end of frame"); }));
    }
    void LateUpdate() override
    {
        order->push_back("late update " + std::to_string(Engine::Time::FrameCount()));
    }
};

// Frame 1 has no wait and adds just its late update. In frame 2 Update starts the wait, and the
// callback has to follow that frame's LateUpdate yet precede the one of frame 3.
TEST_F(Waits, WaitForEndOfFrameCallsBackAfterTheFramesLateUpdates)
{
    std::vector<std::string> order;
    auto* probe = Engine::GameObject::Create("probe")->AddComponent<FrameOrder>();
    probe->order = &order;
    Frame(0.02);
    probe->startWait = true;
    Frames(2, 0.02);
    EXPECT_EQ(order,
              (std::vector<std::string>{"late update 1", "late update 2", "end of frame", "late update 3"}));
}

TEST_F(Waits, StoppedWaitNeverCallsBack)
{
    PrimeFrame(0.1);
    int calls = 0;
    Engine::RoutineHandle delay = Start(CoroutineUtils::Delay(0.2f, [&] { ++calls; }));
    Engine::RoutineHandle frames = Start(CoroutineUtils::WaitFrames(2, [&] { ++calls; }));
    Frame(0.1);
    // Both waits are due two frames after the start and one has passed, so they are still pending.
    // The five frames below would let both call back.
    m_host->StopRoutine(delay);
    m_host->StopRoutine(frames);
    Frames(5, 0.1);
    EXPECT_EQ(calls, 0);
}

} // namespace
