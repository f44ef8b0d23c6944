// The duration tweens' step semantics, through the plain value tweens: value sequences at fixed
// frame times, clamping, time scale 0, zero and bad durations, and the missing value callback.

#include "tests/framework/gameplay/Tweens/TweenTestSupport.h"

#include "framework/gameplay/Tweens/CoroutineUtils.h"
#include "platform/core/AnimationCurve.h"
#include "platform/core/Log.h"
#include "platform/scene/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

namespace
{

using MWGameplay::CoroutineUtils;
using Type = MWGameplay::MWEase::Type;
using TweenTesting::Recorder;

// One run of LerpFloat from 0 to 10. The table fixes both the values and the frame of the finish
// callback, so a change to the order of summing time, reporting and testing for the end shows up.
struct SequenceCase
{
    const char* name;
    Type type;
    bool clamp;
    float duration;
    // Frame time in seconds, used for the starting step and all later frames of the case.
    double dt;
    std::vector<float> expected; // 0 -> 10, the first value from the starting step
    // Equal to the number of expected values: the tween reports one per frame and finishes in the
    // frame after the last. With a negative duration it reports none and finishes inside Start.
    int finishedAfterFrames;     // frames after the starting one; 0: within the start
};

void PrintTo(const SequenceCase& c, std::ostream* os)
{
    *os << c.name;
}

// Hand-computed: value = 10 * ease(f), f = elapsed / duration, elapsed summed before each value.
// OUT_BACK: 1 + 2.70158 (f - 1)^3 + 1.70158 (f - 1)^2. IN_CIRC: 1 - sqrt(1 - f^2).
const SequenceCase SEQUENCES[] = {
    {"ClampedLinear", Type::LINEAR, true, 1.0f, 0.25, {2.5f, 5.0f, 7.5f, 10.0f, 10.0f}, 5},
    {"UnclampedLinearOvershootsByAFrame", Type::LINEAR, false, 1.0f, 0.3, {3.0f, 6.0f, 9.0f, 12.0f}, 4},
    {"ClampedOutBackStopsAtTheEnd",
     Type::OUT_BACK,
     true,
     1.0f,
     0.25,
     {8.1740969f, 10.0f, 10.0f, 10.0f, 10.0f},
     5},
    {"UnclampedOutBackOvershoots",
     Type::OUT_BACK,
     false,
     1.0f,
     0.25,
     {8.1740969f, 10.876975f, 10.641366f, 10.0f, 11.485609f},
     5},
    // f = 1.2 would give NaN; the guard reports the end value instead.
    {"UnclampedInCircPastTheEndGivesTheEnd",
     Type::IN_CIRC,
     false,
     1.0f,
     0.3,
     {0.4606079f, 2.0f, 5.6411009f, 10.0f},
     4},
    {"ZeroDurationClamped", Type::LINEAR, true, 0.0f, 0.25, {10.0f}, 1},
    {"ZeroDurationUnclamped", Type::OUT_BACK, false, 0.0f, 0.25, {10.0f}, 1},
    {"NegativeDurationFinishesAtOnce", Type::LINEAR, true, -1.0f, 0.25, {}, 0},
};

class ValueSequence : public TweenTesting::TweenWorld, public ::testing::WithParamInterface<SequenceCase>
{
};

TEST_P(ValueSequence, ReportsTheHandComputedValuesThenFinishes)
{
    const SequenceCase& c = GetParam();
    // Primed with the case's own frame time, because the starting step already adds it: 0.25 s of
    // 1 s makes the first linear value 2.5.
    const int64_t startFrame = PrimeFrame(c.dt);
    Recorder<float> rec;
    Start(
        CoroutineUtils::LerpFloat(0.0f, 10.0f, c.duration, rec.OnValue(), rec.OnFinished(), c.type, c.clamp));
    // More frames than the longest case needs, so an extra value or a second finish would be seen.
    Frames(8, c.dt);

    ASSERT_EQ(rec.values.size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i)
    {
        EXPECT_NEAR(rec.values[i], c.expected[i], 2e-5f) << "value " << i;
        // The first value belongs to the frame in which the tween was started, not to the one
        // after it.
        EXPECT_EQ(rec.frames[i], startFrame + static_cast<int64_t>(i)) << "one value per frame";
    }
    EXPECT_EQ(rec.finished, 1);
    EXPECT_EQ(rec.finishedFrame, startFrame + c.finishedAfterFrames);
}

INSTANTIATE_TEST_SUITE_P(LerpFloat, ValueSequence, ::testing::ValuesIn(SEQUENCES),
                         [](const auto& info) { return std::string(info.param.name); });

using ValueTweens = TweenTesting::TweenWorld;

TEST_F(ValueTweens, ClampedEndValueIsExactEvenWhereTheArithmeticWouldMissIt)
{
    // 0.7 + (0.1 - 0.7) * 1 is 0.100000024 in float; the end must be 0.1 itself.
    PrimeFrame(0.25);
    Recorder<float> rec;
    Start(CoroutineUtils::LerpFloat(0.7f, 0.1f, 0.5f, rec.OnValue()));
    Frames(3, 0.25);
    ASSERT_EQ(rec.values.size(), 3u);
    // Compared with == on purpose, since a tolerance would hide the rounding. This is the step at
    // 0.5 s, where the fraction is exactly 1; the next value is the clamped step at 0.75 s.
    EXPECT_EQ(rec.values[1], 0.1f);
    EXPECT_EQ(rec.values[2], 0.1f);
}

TEST_F(ValueTweens, AtTimeScaleZeroScaledTweensHoldWhileRealTimeTweensFinishOnTime)
{
    // Set before the frame is primed, so that the starting step already sees a scaled frame time
    // of 0.
    Engine::Time::SetTimeScale(0.0f);
    PrimeFrame(0.25);
    Recorder<float> scaled;
    Recorder<float> zeroDuration;
    Recorder<float> real;
    Start(CoroutineUtils::LerpFloat(0.0f, 10.0f, 1.0f, scaled.OnValue(), scaled.OnFinished()));
    Start(CoroutineUtils::LerpFloat(0.0f, 10.0f, 0.0f, zeroDuration.OnValue(), zeroDuration.OnFinished()));
    // The last two arguments turn on clamping and real time. This tween counts 0.25 s per frame in
    // spite of the time scale.
    Start(CoroutineUtils::LerpFloat(0.0f, 10.0f, 1.0f, real.OnValue(), real.OnFinished(), Type::LINEAR, true,
                                    true));
    Frames(10, 0.25);

    // Eleven values are the starting step and ten frames, each at fraction 0.
    EXPECT_EQ(scaled.values, std::vector<float>(11, 0.0f)) << "the current value, every frame";
    EXPECT_EQ(scaled.finished, 0);
    // 0 / 0 would be NaN here: a zero duration counts as complete.
    EXPECT_EQ(zeroDuration.values, std::vector<float>(11, 10.0f));
    // Its elapsed time stays at 0, which is not past a duration of 0, so the tween reports its end
    // value each frame without finishing.
    EXPECT_EQ(zeroDuration.finished, 0);
    EXPECT_EQ(real.values, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f, 10.0f}));
    EXPECT_EQ(real.finished, 1);
}

// Starts a tween from its Update in one chosen frame.
class StartsInUpdate : public Engine::Behaviour
{
public:
    // Minus one matches no frame, so the behaviour starts nothing until a test sets this.
    int64_t startInFrame = -1;
    // Not owned. It must be set before the chosen frame, because Update uses it without a check.
    Recorder<float>* recorder = nullptr;

protected:
    void Update() override
    {
        // Testing for equality starts a single tween, although Update runs in other frames too.
        if (Engine::Time::FrameCount() == startInFrame)
            StartRoutine(CoroutineUtils::LerpFloat(0.0f, 10.0f, 1.0f, recorder->OnValue()));
    }
};

TEST_F(ValueTweens, TweenStartedDuringAFrameReportsItsFirstValueInThatFrameFromThatFramesTime)
{
    Recorder<float> rec;
    auto* starter = Engine::GameObject::Create("starter")->AddComponent<StartsInUpdate>();
    starter->recorder = &rec;
    starter->startInFrame = 3;
    Frames(2, 0.1);
    // This is frame 3, with a frame time different from the two before it. The first value of 2.5
    // can only come from this frame's 0.25 s; the previous frame's 0.1 s would give 1.
    Frame(0.25);
    ASSERT_EQ(rec.values.size(), 1u);
    EXPECT_EQ(rec.frames[0], 3);
    EXPECT_FLOAT_EQ(rec.values[0], 2.5f);
    Frame(0.3);
    // Elapsed time is now 0.25 + 0.3 = 0.55 s of 1 s.
    EXPECT_FLOAT_EQ(rec.values.back(), 5.5f);
}

TEST_F(ValueTweens, VectorAndColourTweensInterpolateEveryComponent)
{
    PrimeFrame(0.25);
    Recorder<Engine::Vector3> vectors;
    Recorder<Engine::Color> colours;
    Start(CoroutineUtils::LerpVector(Engine::Vector3(0, 4, -8), Engine::Vector3(4, 0, 8), 1.0f,
                                     vectors.OnValue(), Type::LINEAR, vectors.OnFinished()));
    Start(CoroutineUtils::LerpColour(Engine::Color(0, 1, 0, 0), Engine::Color(1, 0, 0.5f, 1), 1.0f,
                                     colours.OnValue(), Type::LINEAR, colours.OnFinished()));
    Frames(5, 0.25);
    ASSERT_EQ(vectors.values.size(), 5u);
    // A quarter of the way: 0 + 4 / 4, 4 - 4 / 4 and -8 + 16 / 4. The components rise, fall and
    // cross zero, so mixing them up would show.
    EXPECT_EQ(vectors.values[0], Engine::Vector3(1, 3, -4));
    EXPECT_EQ(vectors.values[3], Engine::Vector3(4, 0, 8));
    ASSERT_EQ(colours.values.size(), 5u);
    EXPECT_EQ(colours.values[1], Engine::Color(0.5f, 0.5f, 0.25f, 0.5f));
    EXPECT_EQ(colours.values[4], Engine::Color(1, 0, 0.5f, 1));
    EXPECT_EQ(vectors.finished + colours.finished, 2);
}

TEST_F(ValueTweens, CurveFormFollowsACopyOfTheCurveAndNoCurveIsLinear)
{
    PrimeFrame(0.25);
    Recorder<float> curved;
    Recorder<float> linear;
    {
        // Gone before the routine starts: the tween keeps its own copy.
        const Engine::AnimationCurve doubling = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
        Engine::Routine routine =
            CoroutineUtils::LerpFloat(0.0f, 10.0f, 1.0f, curved.OnValue(), {}, &doubling, false);
        // The first step runs here while the curve still exists. The block then ends, so the value
        // of the next frame has to come from the tween's own copy.
        Start(std::move(routine));
    }
    // The cast gives the null pointer a type, which selects the curve overload.
    Start(CoroutineUtils::LerpFloat(0.0f, 10.0f, 1.0f, linear.OnValue(), {},
                                    static_cast<const Engine::AnimationCurve*>(nullptr)));
    Frame(0.25);
    // The curve doubles the fraction: 0.25 becomes 0.5 and 0.5 becomes 1, giving 5 and 10. Without
    // a curve the same steps give 2.5 and 5.
    EXPECT_EQ(curved.values, (std::vector<float>{5.0f, 10.0f}));
    EXPECT_EQ(linear.values, (std::vector<float>{2.5f, 5.0f}));
}

TEST_F(ValueTweens, ZeroDurationUnclampedTakesTheCurveAtOneNotAtInfinity)
{
    // The curve runs on past 1 (to 3 at time 2); elapsed / 0 must not read it at infinity.
    const Engine::AnimationCurve longer(
        {{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 2.0f}, {2.0f, 3.0f, 2.0f, 2.0f}});
    PrimeFrame(0.25);
    Recorder<float> rec;
    Start(CoroutineUtils::LerpFloat(0.0f, 10.0f, 0.0f, rec.OnValue(), rec.OnFinished(), &longer, false));
    Frame(0.25);
    // Taken at time 1 the curve is 1 and the value 10. Reading it at its far end would give 3 and
    // a value of 30.
    EXPECT_EQ(rec.values, (std::vector<float>{10.0f}));
    EXPECT_EQ(rec.finished, 1);
}

TEST_F(ValueTweens, InternalFormTakesTheEaseFunctionAndAnEmptyOneIsLinear)
{
    PrimeFrame(0.25);
    Recorder<float> squared;
    Recorder<float> empty;
    // The starting step is enough: 0.25 squared is 0.0625, and ten times that is 0.625.
    Start(CoroutineUtils::LerpFloatInternal(0.0f, 10.0f, 1.0f, squared.OnValue(), {},
                                            [](float x) { return x * x; }));
    // Calling an empty std::function throws, so the tween has to replace it before its first step.
    // The 2.5 shows that linear took its place.
    Start(CoroutineUtils::LerpFloatInternal(0.0f, 10.0f, 1.0f, empty.OnValue(), {}, {}));
    EXPECT_EQ(squared.values, (std::vector<float>{0.625f}));
    EXPECT_EQ(empty.values, (std::vector<float>{2.5f}));
}

TEST_F(ValueTweens, MissingValueCallbackStopsAtTheFirstValueWithAnErrorNamingTheMember)
{
    PrimeFrame(0.25);
    int finished = 0;
    auto done = [&finished] { ++finished; };
    // The braces stand for an empty value callback. The routine ends in its starting step, so
    // Start returns a null handle, and ending this way does not count as finishing.
    EXPECT_TRUE(Start(CoroutineUtils::LerpFloat(0.0f, 1.0f, 1.0f, {}, done)).IsNull());
    EXPECT_TRUE(Start(CoroutineUtils::LerpVector({}, {}, 1.0f, {}, Type::LINEAR, done)).IsNull());
    EXPECT_TRUE(Start(CoroutineUtils::LerpColour({}, {}, 1.0f, {}, Type::LINEAR, done)).IsNull());
    EXPECT_TRUE(Start(CoroutineUtils::LerpAlpha(Engine::Color::RED, 0.0f, 1.0f, 1.0f, {}, Type::LINEAR, done))
                    .IsNull());
    Frames(6, 0.25);
    EXPECT_EQ(finished, 0);
    // The four tweens share one counter for the finish callback, but each must log an error with
    // its own name, so that a caller can tell which call was wrong.
    for (const char* member : {"LerpFloat", "LerpVector", "LerpColour", "LerpAlpha"})
        EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, member)) << member;
}

TEST_F(ValueTweens, NaNDurationCountsAsZeroWithAWarning)
{
    PrimeFrame(0.25);
    Recorder<float> rec;
    Start(CoroutineUtils::LerpFloat(0.0f, 10.0f, std::numeric_limits<float>::quiet_NaN(), rec.OnValue(),
                                    rec.OnFinished()));
    Frames(2, 0.25);
    // The same outcome as for a duration of zero: the end value once in the starting step, then
    // the finish in the next frame.
    EXPECT_EQ(rec.values, (std::vector<float>{10.0f}));
    EXPECT_EQ(rec.finished, 1);
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::WARNING, "LerpFloat: duration is not a number"));
}

TEST_F(ValueTweens, ColourValueAlphaKeepsTheColourAndRunsTheAlpha)
{
    PrimeFrame(0.25);
    Recorder<Engine::Color> rec;
    // The alpha runs from the given 1, not from the colour's own 0.9, which would make the first
    // value 0.675 instead of 0.75.
    Start(CoroutineUtils::LerpAlpha(Engine::Color(0.2f, 0.4f, 0.6f, 0.9f), 1.0f, 0.0f, 1.0f, rec.OnValue()));
    Frame(0.25);
    EXPECT_EQ(rec.values, (std::vector<Engine::Color>{Engine::Color(0.2f, 0.4f, 0.6f, 0.75f),
                                                      Engine::Color(0.2f, 0.4f, 0.6f, 0.5f)}));
}

TEST_F(ValueTweens, StoppedTweenReportsNothingMoreAndDoesNotFinish)
{
    PrimeFrame(0.25);
    Recorder<float> rec;
    Engine::RoutineHandle handle =
        Start(CoroutineUtils::LerpFloat(0.0f, 10.0f, 1.0f, rec.OnValue(), rec.OnFinished()));
    Frame(0.25);
    // Stopped half way, after the steps at 0.25 and 0.5 s. The six frames that follow would have
    // been enough to complete the tween.
    m_host->StopRoutine(handle);
    Frames(6, 0.25);
    EXPECT_EQ(rec.values, (std::vector<float>{2.5f, 5.0f}));
    EXPECT_EQ(rec.finished, 0);
    EXPECT_FALSE(IsRunning(handle));
}

} // namespace
