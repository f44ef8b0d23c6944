/*
 * Checks the scalar helpers of Mathf: interpolation, wrapping, angles, rounding, comparison,
 * saturating arithmetic and the SmoothDamp spring. Most expected values can be derived by hand,
 * and tables of cases sit next to single checks for the edges. The spring keeps its velocity in a
 * variable of the caller, so those tests call it repeatedly with the same variables; RunSpring
 * does this for two of them and also measures the overshoot.
 */
#include "platform/core/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Engine::Mathf;

namespace
{

// One factor with the results expected over the range 10 to 20.
struct LerpCase
{
    float t;
    float clamped;
    float unclamped;
};

TEST(MathfTest, LerpClampsTheFactorAndLerpUnclampedExtrapolates)
{
    // The two columns differ just where t leaves 0 to 1: t = 1.5 gives 10 + 10 * 1.5 = 25
    // unclamped but 20 clamped.
    const LerpCase cases[] = {
        {-0.5f, 10.0f, 5.0f}, {0.0f, 10.0f, 10.0f}, {0.25f, 12.5f, 12.5f},
        {1.0f, 20.0f, 20.0f}, {1.5f, 20.0f, 25.0f},
    };
    for (const LerpCase& c : cases)
    {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, c.t), c.clamped);
        EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, c.t), c.unclamped);
    }
}

TEST(MathfTest, InverseLerpIsClampedAndZeroForAnEmptyRange)
{
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 5.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 25.0f), 1.0f);
    // A descending range works the same way: (12.5 - 20) / (10 - 20) = 0.75.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 12.5f), 0.75f);
    // In an empty range the division would be 0 / 0 here and 4 / 0 on the next line; both have to
    // yield 0.
    EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 7.0f), 0.0f);
}

TEST(MathfTest, RepeatAndPingPongStayInRange)
{
    struct Case
    {
        float t, length, repeat, pingPong;
    };
    // Repeat floors, so negative t wraps upwards: -4 with length 3 gives -4 + 2 * 3 = 2. PingPong
    // folds a period of twice the length: 4 lies 1 past the turn at 3 and comes back to 2. A zero
    // or negative length gives 0 for both.
    const Case cases[] = {
        {0.0f, 3.0f, 0.0f, 0.0f}, {2.0f, 3.0f, 2.0f, 2.0f},  {4.0f, 3.0f, 1.0f, 2.0f},
        {7.0f, 3.0f, 1.0f, 1.0f}, {-1.0f, 3.0f, 2.0f, 1.0f}, {-4.0f, 3.0f, 2.0f, 2.0f},
        {5.0f, 0.0f, 0.0f, 0.0f}, {5.0f, -2.0f, 0.0f, 0.0f}, {720.0f, 360.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "t " << c.t << " length " << c.length);
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat);
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong);
    }
    // Just below a multiple, the float result of t - floor(t / l) * l rounds to l itself.
    float justBelowZero = Mathf::Repeat(-1e-6f, 360.0f);
    // Floats near 360 are about 3e-5 apart, so 360 - 1e-6 rounds to 360, yet the range excludes
    // its upper end.
    EXPECT_GE(justBelowZero, 0.0f);
    EXPECT_LT(justBelowZero, 360.0f);
}

TEST(MathfTest, DeltaAngleIsTheShortestSignedTurn)
{
    struct Case
    {
        float current, target, delta;
    };
    // Deltas lie above -180 and up to and including 180, so a half turn is +180 even from 0 to
    // -180. From 10 to 350 the raw difference of 340 becomes 340 - 360 = -20.
    const Case cases[] = {
        {10.0f, 350.0f, -20.0f}, {350.0f, 10.0f, 20.0f}, {0.0f, 180.0f, 180.0f},  {0.0f, -180.0f, 180.0f},
        {0.0f, 540.0f, 180.0f},  {720.0f, 0.0f, 0.0f},   {-90.0f, 90.0f, 180.0f}, {45.0f, -45.0f, -90.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta);
    }
}

TEST(MathfTest, AngleInterpolationGoesTheShortWayWithoutWrapping)
{
    // The turn is +20, so half of it ends at 360; the result continues from the start angle and is
    // not wrapped to 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 2.0f), 370.0f); // t limited to 1
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10.0f, 350.0f, -1.0f), 10.0f);

    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f);
    // The step exceeds the 20 degrees left, so the target comes back as it was given, 10 and not
    // 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
}

TEST(MathfTest, MoveTowardsNeverOvershoots)
{
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 5.0f), 1.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    // The step is a distance, and its direction comes from the target: 5 moves down by 3 to 2.
    EXPECT_EQ(Mathf::MoveTowards(5.0f, -5.0f, 3.0f), 2.0f);
    EXPECT_EQ(Mathf::MoveTowards(4.0f, 4.0f, 0.0f), 4.0f);
}

TEST(MathfTest, RoundingGoesToEvenOnTiesAndSaturates)
{
    struct Case
    {
        float value;
        int32_t round, floor, ceil;
    };
    // Ties go to the even neighbour: 2.5 to 2, 3.5 to 4 and -2.5 to -2. Converting an out-of-range
    // float or NaN to an integer is undefined in C++, so those rows demand the nearest limit, or 0
    // for NaN.
    const Case cases[] = {
        {2.5f, 2, 2, 3},
        {3.5f, 4, 3, 4},
        {-2.5f, -2, -3, -2},
        {-0.5f, 0, -1, 0},
        {2.4f, 2, 2, 3},
        {-2.6f, -3, -3, -2},
        {7.0f, 7, 7, 7},
        {1e10f, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(),
         std::numeric_limits<int32_t>::max()},
        {-1e10f, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min(),
         std::numeric_limits<int32_t>::min()},
        {std::numeric_limits<float>::quiet_NaN(), 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.round);
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor);
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil);
    }
}

TEST(MathfTest, ApproximatelyToleratesRoundingOnly)
{
    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-7f));
    // The tolerance has to grow with the values: floats near 1e6 are 0.0625 apart, so a difference
    // of 0.5 is eight steps. Near 0 a purely relative tolerance would shrink to nothing, so 1e-7
    // needs an absolute one.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-4f));
    EXPECT_FALSE(Mathf::Approximately(1e6f, 1e6f + 8.0f));
}

TEST(MathfTest, DomainEdgesGiveFiniteResults)
{
    EXPECT_EQ(Mathf::Sqrt(-1.0f), 0.0f);
    // Rounding can push a cosine slightly past 1, where std::acos returns NaN; the input has to be
    // limited to the domain first.
    EXPECT_EQ(Mathf::Acos(1.0001f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Asin(-1.5f), -Mathf::PI / 2.0f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.001f), -1.0f);
    // The magnitude of the smallest int32_t is one more than the largest, so plain negation would
    // overflow.
    EXPECT_EQ(Mathf::Abs(std::numeric_limits<int32_t>::min()), std::numeric_limits<int32_t>::max());
}

// Steps a spring at the given frame time and reports the furthest it got past the target.
float RunSpring(float from, float to, float smoothTime, float deltaTime, float seconds, float& current,
                float& velocity)
{
    // Both references are outputs: what the caller stored in them is overwritten here.
    current = from;
    velocity = 0.0f;
    float overshoot = 0.0f;
    // deltaTime must be above 0, or t would never reach seconds.
    for (float t = 0.0f; t < seconds; t += deltaTime)
    {
        current = Mathf::SmoothDamp(current, to, velocity, smoothTime, deltaTime);
        // The sign makes passing the target count as positive from either side: 10.2 on the way
        // from 0 to 10 and -0.2 on the way from 10 to 0 both give 0.2.
        overshoot = Mathf::Max(overshoot, (current - to) * Mathf::Sign(to - from));
    }
    return overshoot;
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot)
{
    struct Case
    {
        float smoothTime, deltaTime;
    };
    // The second row steps further than its smoothing time, and the third has no smoothing time at
    // all. Ten seconds is ten smoothing times for the slowest row, enough to settle.
    const Case cases[] = {{0.3f, 1.0f / 60.0f}, {0.3f, 0.5f}, {0.0f, 1.0f / 60.0f}, {1.0f, 1e-3f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "smoothTime " << c.smoothTime << " dt " << c.deltaTime);
        float current = 0.0f;
        float velocity = 0.0f;
        float overshoot = RunSpring(0.0f, 10.0f, c.smoothTime, c.deltaTime, 10.0f, current, velocity);
        EXPECT_NEAR(current, 10.0f, 1e-3f);
        // RunSpring starts its maximum at 0, so this demands an overshoot of exactly 0.
        EXPECT_LE(overshoot, 0.0f);
        EXPECT_TRUE(std::isfinite(velocity));
    }
}

TEST(MathfTest, SmoothDampStopsAtTheTargetWhenArrivingFast)
{
    // Rushing in at 50 units/s the spring would swing past 1; it must stop on it instead.
    float current = 0.0f;
    float velocity = 50.0f;
    bool arrived = false;
    for (int frame = 0; frame < 120; ++frame)
    {
        current = Mathf::SmoothDamp(current, 1.0f, velocity, 0.3f, 1.0f / 60.0f);
        ASSERT_LE(current, 1.0f) << "frame " << frame;
        // The upper bound would also hold for a spring that never got there, so landing on exactly
        // 1 is recorded separately.
        arrived = arrived || current == 1.0f;
    }
    EXPECT_TRUE(arrived);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(MathfTest, SmoothDampReachesAboutTwoThirdsInOneSmoothTime)
{
    float current = 0.0f;
    float velocity = 0.0f;
    // Small steps keep the result close to the continuous spring, which is at about 0.594 after
    // this time.
    RunSpring(0.0f, 1.0f, 0.5f, 1.0f / 240.0f, 0.5f, current, velocity);
    // A critically damped spring with omega = 2 / smoothTime covers 1 - 3e^-2 of the way.
    EXPECT_NEAR(current, 1.0f - 3.0f * std::exp(-2.0f), 0.01f);
}

TEST(MathfTest, SmoothDampWithNoTimePassingChangesNothing)
{
    float velocity = 2.0f;
    EXPECT_EQ(Mathf::SmoothDamp(3.0f, 10.0f, velocity, 0.3f, 0.0f), 3.0f);
    // A velocity reset here would make the motion start again from rest after a pause.
    EXPECT_EQ(velocity, 2.0f);

    // At the target with a frozen clock: the no-overshoot snap must not divide by dt.
    velocity = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(10.0f, 10.0f, velocity, 0.0f, 0.0f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);

    // A step this small passes a test for dt == 0, while dividing by it would magnify a rounding
    // difference by 1e12.
    float tiny = Mathf::SmoothDamp(10.0f, 10.0f, velocity, 0.0f, 1e-12f);
    EXPECT_EQ(tiny, 10.0f);
    EXPECT_TRUE(std::isfinite(velocity));
}

TEST(MathfTest, SmoothDampMaxSpeedSlowsTheApproach)
{
    float free = 0.0f;
    float limited = 0.0f;
    float freeVelocity = 0.0f;
    float limitedVelocity = 0.0f;
    for (int frame = 0; frame < 60; ++frame)
    {
        free = Mathf::SmoothDamp(free, 100.0f, freeVelocity, 0.5f, 1.0f / 60.0f);
        // One second at a top speed of 2 covers about 2 units at most, which explains the bounds
        // below. The free spring gets to about 91 in the same time.
        limited = Mathf::SmoothDamp(limited, 100.0f, limitedVelocity, 0.5f, 1.0f / 60.0f, 2.0f);
    }
    EXPECT_GT(free, 50.0f);
    EXPECT_LT(limited, 3.0f);
    EXPECT_GT(limited, 0.5f);
}

TEST(MathfTest, SmoothDampAngleTurnsTheShortWay)
{
    float angle = 350.0f;
    float velocity = 0.0f;
    for (int frame = 0; frame < 600; ++frame)
        angle = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.2f, 1.0f / 60.0f);
    // As with LerpAngle, the short way leads up through 360, so the angle settles at 370 and not
    // at 10.
    EXPECT_NEAR(angle, 370.0f, 1e-2f);
}

} // namespace

TEST(MathfTest, SaturatingAddStopsAtTheEndsOfTheRange)
{
    // The braces fix the width of the arguments, so that the 32-bit and the 64-bit forms are both
    // exercised.
    EXPECT_EQ(Mathf::SaturatingAdd(int32_t{5}, int32_t{-7}), -2);
    EXPECT_EQ(Mathf::SaturatingAdd(INT32_MAX - 1, int32_t{5}), INT32_MAX);
    EXPECT_EQ(Mathf::SaturatingAdd(INT32_MIN + 1, int32_t{-5}), INT32_MIN);
    EXPECT_EQ(Mathf::SaturatingAdd(int64_t{5}, int64_t{-7}), -2);
    EXPECT_EQ(Mathf::SaturatingAdd(INT64_MAX - 1, int64_t{5}), INT64_MAX);
    EXPECT_EQ(Mathf::SaturatingAdd(INT64_MIN + 1, int64_t{-5}), INT64_MIN);
    // Operands of opposite sign cannot overflow, so even the two extremes must give the exact sum.
    EXPECT_EQ(Mathf::SaturatingAdd(INT64_MIN, INT64_MAX), -1);
}
