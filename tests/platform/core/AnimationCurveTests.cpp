/*
 * Pins the numbers AnimationCurve gives for Hermite segments, steps, jumps and times outside the
 * keys, and the rules for adding and refusing keys. Evaluation tests build a curve from keys or a
 * helper and pass time and value pairs to ExpectSamples, or compare exactly where no rounding is
 * acceptable. Editing tests read the keys back, and the refusal test also captures the log to
 * check that the error names the bad field.
 */
#include "platform/core/AnimationCurve.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{

using Engine::AnimationCurve;
using Engine::Keyframe;

constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

struct Sample
{
    float time;
    float expected;
};

void ExpectSamples(const AnimationCurve& curve, const std::vector<Sample>& samples)
{
    for (const Sample& s : samples)
    {
        // All samples share one assertion, so the trace is what tells which time failed.
        SCOPED_TRACE("t = " + std::to_string(s.time));
        EXPECT_NEAR(curve.Evaluate(s.time), s.expected, 1e-5f);
    }
}

// One segment from (0, 0) to (2, 4), leaving the first key with slope 1 and entering the second
// with slope 2. The unused tangents are wild so that mixing up in and out shows at once.
// With s = t / 2 and duration 2: v = 2*h10(s)*1 + 4*h01(s) + 2*h11(s)*2, where
// h10 = s^3 - 2s^2 + s, h01 = -2s^3 + 3s^2, h11 = s^3 - s^2.
TEST(AnimationCurveTest, HermiteSegmentUsesOutThenInTangentScaledByDuration)
{
    // The fields are time, value, in tangent and out tangent, so 99 and -99 sit on the outer
    // sides, which no segment uses.
    const AnimationCurve curve({Keyframe{0.0f, 0.0f, 99.0f, 1.0f}, Keyframe{2.0f, 4.0f, 2.0f, -99.0f}});
    ExpectSamples(curve, {
                             {0.0f, 0.0f},
                             {0.5f, 0.71875f}, // s = 0.25: 2*0.140625 + 4*0.15625 - 4*0.046875
                             {1.0f, 1.75f},    // s = 0.5:  2*0.125 + 4*0.5 - 4*0.125
                             {1.5f, 2.90625f}, // s = 0.75: 2*0.046875 + 4*0.84375 - 4*0.140625
                             {2.0f, 4.0f},
                         });
}

TEST(AnimationCurveTest, FindsTheSegmentAmongSeveralKeys)
{
    // Flat tangents: each segment is v0 + (v1 - v0) * (3s^2 - 2s^3).
    const AnimationCurve curve(
        {Keyframe{0.0f, 0.0f}, Keyframe{1.0f, 1.0f}, Keyframe{3.0f, 0.0f}, Keyframe{4.0f, 2.0f}});
    // At t = 1.5 the segment from 1 to 3 has s = 0.25 and weight 3 * 0.0625 - 2 * 0.015625 =
    // 0.15625, so the value is 1 - 0.15625 = 0.84375. Dividing by the segment's own length of 2
    // matters here: the others are 1 long and would hide a missing division.
    ExpectSamples(curve, {
                             {0.5f, 0.5f},
                             {1.0f, 1.0f},
                             {1.5f, 0.84375f}, // s = 0.25 on 1 -> 0
                             {2.0f, 0.5f},
                             {3.0f, 0.0f},
                             {3.25f, 0.3125f}, // s = 0.25 on 0 -> 2
                         });
}

TEST(AnimationCurveTest, HoldsTheEndValuesOutsideTheKeys)
{
    // The slope is (6 - 2) / (3 - 1) = 2, so t = 2.5 gives 2 + 1.5 * 2 = 5.
    const AnimationCurve curve = AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f);
    ExpectSamples(curve,
                  {{-100.0f, 2.0f}, {0.0f, 2.0f}, {2.0f, 4.0f}, {2.5f, 5.0f}, {3.5f, 6.0f}, {1e9f, 6.0f}});
    // Infinite times have to be settled by comparison with the end keys, because interpolating
    // with them would give infinity or NaN.
    EXPECT_EQ(curve.Evaluate(-INF), 2.0f);
    EXPECT_EQ(curve.Evaluate(INF), 6.0f);
}

TEST(AnimationCurveTest, InfiniteTangentHoldsTheLeftValueUntilTheNextKey)
{
    // Either side of a segment can make the step: here it is the left key's out tangent, further
    // down the right key's in tangent with a negative sign. The segment from 5 to 7 has finite
    // tangents and stays smooth, so t = 1.5 gives the midpoint 6.
    const AnimationCurve outStep(
        {Keyframe{0.0f, 1.0f, 0.0f, INF}, Keyframe{1.0f, 5.0f}, Keyframe{2.0f, 7.0f}});
    ExpectSamples(outStep, {{0.0f, 1.0f}, {0.5f, 1.0f}, {0.999f, 1.0f}, {1.0f, 5.0f}, {1.5f, 6.0f}});

    const AnimationCurve inStep({Keyframe{0.0f, 1.0f}, Keyframe{1.0f, 5.0f, -INF, 0.0f}});
    ExpectSamples(inStep, {{0.5f, 1.0f}, {1.0f, 5.0f}});
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurves)
{
    const AnimationCurve empty;
    for (float t : {-1.0f, 0.0f, 3.0f})
    {
        EXPECT_EQ(empty.Evaluate(t), 0.0f);
    }
    // The slope of 3 must have no effect, since one key makes no segment to apply it to.
    const AnimationCurve single({Keyframe{2.0f, 7.5f, 3.0f, 3.0f}});
    for (float t : {-1.0f, 2.0f, 10.0f})
    {
        EXPECT_EQ(single.Evaluate(t), 7.5f);
    }
}

TEST(AnimationCurveTest, NotANumberTimeGivesNotANumber)
{
    // NaN fails every ordered comparison, so range checks alone could drop it into an end value;
    // the curve has to pass it on instead.
    EXPECT_TRUE(std::isnan(AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f).Evaluate(NaN)));
}

TEST(AnimationCurveTest, Helpers)
{
    const AnimationCurve linear = AnimationCurve::Linear(0.0f, 1.0f, 4.0f, -1.0f);
    ExpectSamples(linear, {{1.0f, 0.5f}, {2.0f, 0.0f}, {3.0f, -0.5f}});

    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 10.0f);
    // At 0.25 the smooth weight is 0.15625, which times 10 gives 1.5625; 0.75 mirrors it as 10 -
    // 1.5625.
    ExpectSamples(ease, {{0.25f, 1.5625f}, {0.5f, 5.0f}, {0.75f, 8.4375f}});

    const AnimationCurve constant = AnimationCurve::Constant(0.0f, 1.0f, 3.0f);
    ExpectSamples(constant, {{-1.0f, 3.0f}, {0.5f, 3.0f}, {2.0f, 3.0f}});
}

// Keys at one time make a jump, never a division by the zero-length segment.
TEST(AnimationCurveTest, KeysAtTheSameTimeMakeAJump)
{
    // Both keys sit at time 1, where a slope would be 6 / 0. Earlier times hold the first value,
    // 2, and time 1 itself already takes the last value, 8.
    const AnimationCurve degenerate = AnimationCurve::Linear(1.0f, 2.0f, 1.0f, 8.0f);
    ExpectSamples(degenerate, {{0.0f, 2.0f}, {1.0f, 8.0f}, {2.0f, 8.0f}});

    AnimationCurve jump = AnimationCurve::EaseInOut(0.0f, 0.0f, 2.0f, 0.0f);
    jump.AddKey(1.0f, 0.0f);
    jump.AddKey(1.0f, 4.0f); // after the first key at 1: the curve leaves 1 at 4
    // The left segment runs from 0 to 0 and the right one from 4 to 0, so 0.5 gives 0 and 1.5
    // gives the midpoint 2.
    ExpectSamples(jump, {{0.5f, 0.0f}, {1.0f, 4.0f}, {1.5f, 2.0f}});
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrderAndReturnsTheIndex)
{
    AnimationCurve curve;
    // The returned index is where the key lands after sorting, and a later insertion can make it
    // stale: the key at time 2 is first reported at 0 but ends up at 2.
    EXPECT_EQ(curve.AddKey(2.0f, 20.0f), 0);
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(3.0f, 30.0f), 2);
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 1);
    ASSERT_EQ(curve.Length(), 4u);
    // Each value is ten times its time, so this also shows that time and value moved together.
    for (size_t i = 0; i < curve.Length(); ++i)
    {
        EXPECT_EQ(curve.Keys()[i].time, static_cast<float>(i));
        EXPECT_EQ(curve.Keys()[i].value, 10.0f * static_cast<float>(i));
    }
}

TEST(AnimationCurveTest, SetKeysSortsStably)
{
    AnimationCurve curve;
    // The two keys at time 1 must keep the order given, 1 before 2, because that order decides
    // which value comes before a jump and which after it.
    EXPECT_TRUE(curve.SetKeys(
        {Keyframe{3.0f, 3.0f}, Keyframe{1.0f, 1.0f}, Keyframe{1.0f, 2.0f}, Keyframe{0.0f, 0.0f}}));
    const std::vector<float> values = {0.0f, 1.0f, 2.0f, 3.0f};
    ASSERT_EQ(curve.Length(), values.size());
    for (size_t i = 0; i < values.size(); ++i)
    {
        EXPECT_EQ(curve.Keys()[i].value, values[i]);
    }
}

TEST(AnimationCurveTest, InvalidKeysAreRefusedWithAnError)
{
    struct Case
    {
        Keyframe key;
        const char* field;
    };
    // Infinite tangents are absent because they are valid and mean a step; a tangent is refused
    // only for NaN here.
    const Case cases[] = {
        {Keyframe{NaN, 1.0f}, "time"},
        {Keyframe{INF, 1.0f}, "time"},
        {Keyframe{1.0f, NaN}, "value"},
        {Keyframe{1.0f, -INF}, "value"},
        {Keyframe{1.0f, 1.0f, NaN, 0.0f}, "inTangent"},
        {Keyframe{1.0f, 1.0f, 0.0f, NaN}, "outTangent"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.field);
        {
            // Each half has a capture of its own, so an error logged by AddKey cannot satisfy the
            // checks on SetKeys.
            Engine::LogCapture log;
            AnimationCurve curve;
            EXPECT_EQ(curve.AddKey(c.key), -1);
            EXPECT_EQ(curve.Length(), 0u);
            EXPECT_TRUE(log.Contains(Engine::LogSeverity::ERROR, c.field));
        }
        {
            Engine::LogCapture log;
            AnimationCurve curve;
            // SetKeys reports failure yet keeps the good keys: the bad one at index 1 is dropped
            // and the key with value 9 moves into its place. The message counts positions in the
            // list as it was passed in.
            EXPECT_FALSE(curve.SetKeys({Keyframe{0.0f, 5.0f}, c.key, Keyframe{2.0f, 9.0f}}, "Enemy.m_curve"));
            ASSERT_EQ(curve.Length(), 2u);
            EXPECT_EQ(curve.Keys()[1].value, 9.0f);
            EXPECT_TRUE(log.Contains(Engine::LogSeverity::ERROR, "Enemy.m_curve: key 1"));
            EXPECT_TRUE(log.Contains(Engine::LogSeverity::ERROR, c.field));
        }
    }
}

} // namespace
