// The tween library: float tweens and node jumps step at the frame's tween step, reach their
// exact end at their duration, honour ease, delay and real time, call their completion once,
// and die quietly with their target.

#include "support/TestWorld.h"

#include "platform/scene/Behaviour.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/tweens/TweenSystem.h"
#include "platform/tweens/Tweens.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace Engine;

namespace
{

// Tweens made by the helper read and write m_value and m_completions through `this`. Tests that
// run several cases set both again for each case, since the previous one leaves its end value and
// count behind.
class TweenTest : public Squad::Testing::TestWorld
{
protected:
    // A float tween of m_value towards `end`, counting its completions in m_completions.
    Tween ValueTween(float end, float duration)
    {
        // The start is not passed in: the tween fetches it through the getter. A test therefore
        // sets m_value before the tween begins to run.
        return Tweens::To([this] { return m_value; }, [this](float v) { m_value = v; }, end, duration)
            .OnComplete([this] { ++m_completions; });
    }
    // Runs frames of `dt` until the tween stops (at most `limit`); returns the frame it stopped.
    int FramesUntilDone(const Tween& tween, double dt, int limit = 200)
    {
        for (int frame = 1; frame <= limit; ++frame)
        {
            Frame(dt);
            if (!tween.IsActive())
                return frame;
        }
        // Zero stands for a tween still active after `limit` frames. Real results start at 1, so
        // the two cannot be confused.
        return 0;
    }

    float m_value = 0.0f;
    int m_completions = 0;
};

TEST_F(TweenTest, FloatTweenFollowsItsEaseAtFixedFrameTimes)
{
    struct Case
    {
        const char* name;
        // When false, SetEase is not called and the `ease` of the case is ignored, which tests the
        // default curve.
        bool setEase;
        Ease ease;
        float expected[4]; // after each 0.25 s frame of a 1 s tween from 2 to 10
    };
    // Each value is 2 + 8 * curve(t) at t = 0.25, 0.5, 0.75 and 1. In quad at 0.25 gives 2 + 8 *
    // 0.0625 = 2.5; out quad gives 2 + 8 * 0.4375 = 5.5.
    const Case cases[] = {
        {"linear", true, Ease::LINEAR, {4.0f, 6.0f, 8.0f, 10.0f}},
        {"in quad", true, Ease::IN_QUAD, {2.5f, 4.0f, 6.5f, 10.0f}},
        {"out quad", true, Ease::OUT_QUAD, {5.5f, 8.0f, 9.5f, 10.0f}},
        {"default is out quad", false, Ease::LINEAR, {5.5f, 8.0f, 9.5f, 10.0f}},
        {"out back overshoots",
         true,
         Ease::OUT_BACK,
         {2.0f + 8.0f * 0.8174097f, 2.0f + 8.0f * 1.0876975f, 2.0f + 8.0f * 1.0641366f, 10.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_value = 2.0f;
        m_completions = 0;
        Tween tween = ValueTween(10.0f, 1.0f);
        if (c.setEase)
            tween.SetEase(c.ease);
        for (int frame = 0; frame < 4; ++frame)
        {
            // Checked before each frame, so the tween has to stay active through the third frame
            // and stop in the fourth, not earlier.
            EXPECT_TRUE(tween.IsActive()) << "frame " << frame + 1;
            Frame(0.25);
            EXPECT_NEAR(m_value, c.expected[frame], 1e-4f) << "frame " << frame + 1;
        }
        EXPECT_EQ(m_value, 10.0f); // exactly the end value
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(m_completions, 1);
        // Further frames after the end show that the completion is not called again.
        Frames(3, 0.25);
        EXPECT_EQ(m_completions, 1);
    }
}

TEST_F(TweenTest, CompletesOnTheFrameItsDurationIsReached)
{
    struct Case
    {
        float duration;
        double dt;
        int expectedFrame;
    };
    const Case cases[] = {
        {1.0f, 0.02, 50}, // float frame times must not miss the end by rounding
        {1.0f, 0.25, 4},  {0.3f, 0.1, 3}, {0.5f, 0.2, 3}, // overshooting frame: exact end value, not past it
        {0.0f, 0.25, 1},                                  // zero duration: the next step
    };
    for (const Case& c : cases)
    {
        m_value = 0.0f;
        m_completions = 0;
        // This curve rises above the end value on the way, so a last step that only came close to
        // the end would show in the exact comparison below. For 0.5 s at 0.2 s a frame, the steps
        // fall at 0.2, 0.4 and 0.6, and the third one finishes.
        Tween tween = ValueTween(3.0f, c.duration).SetEase(Ease::OUT_BACK);
        EXPECT_EQ(FramesUntilDone(tween, c.dt), c.expectedFrame) << c.duration << " s at " << c.dt;
        EXPECT_EQ(m_value, 3.0f);
        EXPECT_EQ(m_completions, 1);
    }
}

TEST_F(TweenTest, RealTimeTweensRunAtTimeScaleZeroAndScaledOnesWait)
{
    float scaled = 0.0f;
    float real = 0.0f;
    Tween scaledTween =
        Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(Ease::LINEAR);
    // SetUpdate(true) makes this tween count real frame time. The one above counts scaled time, so
    // it stands still while the time scale is 0.
    Tween realTween = Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f)
                          .SetEase(Ease::LINEAR)
                          .SetUpdate(true);
    Time::SetTimeScale(0.0f);
    Frames(2, 0.25);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(real, 0.5f);
    Frames(2, 0.25);
    EXPECT_FALSE(realTween.IsActive());
    EXPECT_EQ(real, 1.0f);
    // Stopped time does not end a scaled tween; it stays active and goes on once the scale rises.
    EXPECT_TRUE(scaledTween.IsActive());

    Time::SetTimeScale(0.5f);
    Frames(2, 0.25);
    // Two frames of 0.25 s at half speed make 0.25 s of scaled time, a quarter of the duration.
    // The frames at scale 0 added nothing.
    EXPECT_FLOAT_EQ(scaled, 0.25f);
}

TEST_F(TweenTest, KillStopsWithoutCallbackAndKillCompleteFinishesOnce)
{
    Tween killed = ValueTween(10.0f, 1.0f).SetEase(Ease::LINEAR);
    Frame(0.25);
    killed.Kill();
    Frames(5, 0.25);
    // The value stays where the one frame left it: a quarter of the way from 0 to 10.
    EXPECT_FLOAT_EQ(m_value, 2.5f);
    EXPECT_EQ(m_completions, 0);
    EXPECT_FALSE(killed.IsActive());

    Tween completed = ValueTween(-4.0f, 1.0f);
    // Kill(true) writes the end value and calls the completion inside the call, before another
    // frame runs.
    completed.Kill(true);
    EXPECT_EQ(m_value, -4.0f);
    EXPECT_EQ(m_completions, 1);
    completed.Kill(true); // a dead handle does nothing
    // Setters on a dead handle are ignored and can still be chained. Adding 100 would make a call
    // of this completion stand out from a normal one.
    completed.SetEase(Ease::IN_QUAD).SetDelay(1.0f).OnComplete([this] { m_completions += 100; });
    Frames(5, 0.25);
    EXPECT_EQ(m_completions, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds)
{
    // Writes are counted because the value alone would not show the first one: when the delay
    // ends, 6 is written over 6.
    int writes = 0;
    Tween tween = Tweens::To([this] { return m_value; },
                             [&](float v)
                             {
                                 ++writes;
                                 m_value = v;
                             },
                             10.0f, 1.0f)
                      .SetEase(Ease::LINEAR)
                      .SetDelay(0.5f);
    // The delay of 0.5 s takes two such frames, and nothing is written in the first.
    Frame(0.25);
    m_value = 6.0f; // changed during the delay: the tween starts from here
    Frame(0.25);
    EXPECT_EQ(writes, 1); // the delay ended exactly: the start value is written
    EXPECT_FLOAT_EQ(m_value, 6.0f);
    Frame(0.25);
    // A quarter of the way from 6 to 10. Three more frames then complete the 1 s duration, which
    // does not include the delay.
    EXPECT_FLOAT_EQ(m_value, 7.0f);
    EXPECT_EQ(FramesUntilDone(tween, 0.25), 3);
}

TEST_F(TweenTest, TweenIsKilledWithoutCallbacksWhenItsTargetIsDestroyed)
{
    GameObject* owner = GameObject::Create("owner");
    int writes = 0;
    Tween tween = Tweens::To([this] { return m_value; },
                             [&](float v)
                             {
                                 ++writes;
                                 m_value = v;
                             },
                             10.0f, 1.0f)
                      .SetTarget(owner)
                      .OnComplete([this] { ++m_completions; });
    Frame(0.25);
    EXPECT_EQ(writes, 1);
    Destroy(owner); // deferred: the tween still steps in this frame
    Frame(0.25);
    EXPECT_EQ(writes, 2);
    // Six frames are more than the 0.5 s the tween had left, so a surviving tween would have
    // written again and completed by now.
    Frames(6, 0.25);
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(m_completions, 0);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens)
{
    // A tween started by a completion callback begins at the next frame's step.
    std::vector<float> seen;
    ValueTween(1.0f, 0.25f)
        .SetEase(Ease::LINEAR)
        .OnComplete(
            [&]
            {
                // Starts from 1, the value the first tween has just written. Its setter fills
                // `seen` and leaves m_value alone, so the two steps give 2 and 3.
                Tweens::To([this] { return m_value; }, [&](float v) { seen.push_back(v); }, 3.0f, 0.5f)
                    .SetEase(Ease::LINEAR);
            });
    Frame(0.25);
    EXPECT_TRUE(seen.empty());
    Frames(2, 0.25);
    EXPECT_EQ(seen, (std::vector<float>{2.0f, 3.0f}));

    // A setter that kills its own tween: it stops there, without completion.
    Tween self;
    int writes = 0;
    // The setter captures `self` by reference and runs only at a later step, when the assignment
    // is done and `self` holds the handle. The zero duration makes its first step also its last,
    // so the kill has to hold back a completion that is due in that same step.
    self = Tweens::To([] { return 0.0f; },
                      [&](float)
                      {
                          ++writes;
                          self.Kill();
                      },
                      1.0f, 0.0f)
               .OnComplete([this] { ++m_completions; });
    m_completions = 0;
    Frames(2, 0.25);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(m_completions, 0);
}

TEST_F(TweenTest, JumpReachesItsPointAtItsDurationAlongItsArcs)
{
    struct Case
    {
        int32_t jumps;
        float heightAtQuarter; // above the ground track after 0.25 of the duration
        float heightAtHalf;
    };
    // The heights fit a sine arch for each jump. A single jump is at 5 * sin(45 degrees), about
    // 3.54, after a quarter of the time and at its top at half. Two jumps reach their first top at
    // a quarter.
    const Case cases[] = {
        {1, 5.0f * std::sqrt(0.5f), 5.0f}, {2, 5.0f, 0.0f}, // touches down between the two jumps
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.jumps);
        GameObject* soldier = GameObject::Create("soldier");
        soldier->GetTransform()->SetPosition(Vector3(0.0f, 1.0f, 0.0f));
        const Vector3 end(4.0f, 3.0f, 8.0f);
        Tween jump = Tweens::Jump(soldier->GetTransform(), end, 5.0f, c.jumps, 1.0f)
                         .OnComplete([this] { ++m_completions; });
        m_completions = 0;
        Frame(0.25);
        Vector3 p = soldier->GetTransform()->Position();
        EXPECT_NEAR(p.x, 1.0f, 1e-4f);
        EXPECT_NEAR(p.z, 2.0f, 1e-4f);
        // The ground track is a straight line from y = 1 to y = 3, so it stands at 1.5 after a
        // quarter and at 2 after half. The arc is added on top of it.
        EXPECT_NEAR(p.y, 1.5f + c.heightAtQuarter, 1e-4f);
        Frame(0.25);
        p = soldier->GetTransform()->Position();
        EXPECT_NEAR(p.x, 2.0f, 1e-4f);
        EXPECT_NEAR(p.y, 2.0f + c.heightAtHalf, 1e-4f);
        Frame(0.25);
        EXPECT_EQ(m_completions, 0);
        Frame(0.25);
        // An arch computed in floats need not come out at exactly zero, so this comparison needs
        // the end point itself to be written in the last step.
        EXPECT_EQ(soldier->GetTransform()->Position(), end); // exactly the point
        EXPECT_EQ(m_completions, 1);
        EXPECT_FALSE(jump.IsActive());
    }
}

TEST_F(TweenTest, JumpIsCancelledWithItsTarget)
{
    GameObject* soldier = GameObject::Create("soldier");
    // SetTarget is not called: a jump is tied to the object of its node without it.
    Tween jump = Tweens::Jump(soldier->GetTransform(), Vector3(0.0f, 0.0f, 10.0f), 5.0f, 1, 1.0f)
                     .OnComplete([this] { ++m_completions; });
    Frames(2, 0.25);
    Destroy(soldier);
    Frames(4, 0.25);
    EXPECT_FALSE(jump.IsActive());
    EXPECT_EQ(m_completions, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);

    // A pool renewing the object's handle counts as the target going away.
    GameObject* pooled = GameObject::Create("pooled");
    Tween second = Tweens::Jump(pooled->GetTransform(), Vector3(1.0f, 0.0f, 0.0f), 1.0f, 1, 1.0f);
    Frame(0.25);
    // The pooled object itself lives on, so its position can still be read. It has to stay where
    // the jump had brought it when the handle was renewed.
    const Vector3 before = pooled->GetTransform()->Position();
    pooled->RenewHandle();
    Frames(4, 0.25);
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(pooled->GetTransform()->Position(), before);
}

TEST_F(TweenTest, BadArgumentsAreRefusedWithAnError)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    GameObject* node = GameObject::Create("node");
    // A valid getter and setter, so that each case fails only through the argument it spoils.
    auto get = [] { return 0.0f; };
    auto set = [](float) {};
    struct Case
    {
        const char* name;
        Tween tween;
        const char* message;
    };
    // The calls run while the table is filled, so their errors are in the log before the loop
    // starts. The messages about a bad point or height are found by the name of the object,
    // 'node'.
    const Case cases[] = {
        {"no getter", Tweens::To(nullptr, set, 1.0f, 1.0f), "getter and a setter"},
        {"no setter", Tweens::To(get, nullptr, 1.0f, 1.0f), "getter and a setter"},
        {"NaN end", Tweens::To(get, set, nan, 1.0f), "not finite"},
        {"no node", Tweens::Jump(nullptr, Vector3(1.0f), 1.0f, 1, 1.0f), "node is null"},
        {"NaN point", Tweens::Jump(node->GetTransform(), Vector3(nan), 1.0f, 1, 1.0f), "'node'"},
        {"NaN height", Tweens::Jump(node->GetTransform(), Vector3(1.0f), nan, 1, 1.0f), "'node'"},
    };
    for (const Case& c : cases)
    {
        // A refused call still returns a handle, which is simply inactive.
        EXPECT_FALSE(c.tween.IsActive()) << c.name;
        EXPECT_TRUE(m_log.Contains(LogSeverity::ERROR, c.message)) << c.name;
    }

    // Recoverable: zero jumps make one; a negative duration completes at the next step.
    m_log.Clear();
    Tween oneJump = Tweens::Jump(node->GetTransform(), Vector3(2.0f, 0.0f, 0.0f), 1.0f, 0, 1.0f);
    EXPECT_TRUE(m_log.Contains(LogSeverity::WARNING, "'node' asked for 0 jumps"));
    Frames(2, 0.25);
    EXPECT_NEAR(node->GetTransform()->Position().y, 1.0f, 1e-5f); // half way: the top of the one jump
    oneJump.Kill();
    // The error is logged, but the tween is made all the same and behaves like one of zero
    // duration: it writes 7 and completes in the first step.
    Tween negative = ValueTween(7.0f, -1.0f);
    EXPECT_TRUE(m_log.Contains(LogSeverity::ERROR, "duration"));
    EXPECT_EQ(FramesUntilDone(negative, 0.25), 1);
    EXPECT_EQ(m_value, 7.0f);
}

TEST_F(TweenTest, WorldResetDropsTweensAndOldHandlesStayDead)
{
    Tween before = ValueTween(1.0f, 1.0f);
    World().Reset();
    World().SetClock(&m_clock);
    EXPECT_FALSE(before.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);

    // The system joins the new world with its first tween; the reused record is a new tween.
    m_value = 0.0f;
    Tween after = ValueTween(2.0f, 0.5f).SetEase(Ease::LINEAR);
    // Handles differ even when the record behind them is reused, so killing through the old one
    // must not stop the new tween.
    EXPECT_FALSE(before == after);
    before.Kill();
    EXPECT_TRUE(after.IsActive());
    Frame(0.25);
    // Half of the 0.5 s duration has passed, so the value is half way from 0 to 2.
    EXPECT_FLOAT_EQ(m_value, 1.0f);
}

TEST_F(TweenTest, StartedInUpdateAdvancesByThatFramesTime)
{
    class Starter : public Behaviour
    {
    public:
        float* value = nullptr;
        void Update() override
        {
            // True in one frame only, so a single tween is started.
            if (Time::FrameCount() == 2)
                Tweens::To([this] { return *value; }, [this](float v) { *value = v; }, 4.0f, 1.0f)
                    .SetEase(Ease::LINEAR);
        }
        void LateUpdate() override { seenInLateUpdate.push_back(*value); }
        std::vector<float> seenInLateUpdate;
    };
    Starter* starter = GameObject::Create("starter")->AddComponent<Starter>();
    // Set in time: AddComponent does not run Update or LateUpdate, which are the first to read the
    // pointer.
    starter->value = &m_value;
    Frames(3, 0.25);
    // LateUpdate runs after the tween step. Frame 1 has no tween yet; frame 2 starts it in Update
    // and already moves it by 0.25 s, so 4 * 0.25 = 1 is seen in that same frame, then 2 in frame
    // 3.
    EXPECT_EQ(starter->seenInLateUpdate, (std::vector<float>{0.0f, 1.0f, 2.0f}));
}

} // namespace
