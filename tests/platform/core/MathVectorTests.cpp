/*
 * Checks the Vec3 and Vec2 helpers against results worked out by hand, with most weight on
 * degenerate input such as zero vectors, opposite directions and zero time steps. Tables of cases
 * run in loops whose SCOPED_TRACE names the failing input. Exact comparison is used where a helper
 * has to return an end point or zero itself, and EXPECT_VEC_NEAR where rounding is expected. The
 * SmoothDamp tests feed position and velocity back in frame after frame, since the spring's state
 * lives with the caller.
 */
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"

#include "tests/platform/core/MathTestSupport.h"

#include <gtest/gtest.h>

using Engine::Vec2;
using Engine::Vec3;
using Engine::Vector2;
using Engine::Vector3;

namespace
{

TEST(MathVec3Test, NormalizeGivesZeroBelowTheThreshold)
{
    struct Case
    {
        Vector3 input, expected;
    };
    // The 2e-5 and 9e-6 rows bracket the length below which the result is zero. The 1e-30 row
    // squares to 0 in float, so dividing by the computed length would not give a finite vector.
    const Case cases[] = {
        {Vector3(3.0f, 4.0f, 0.0f), Vector3(0.6f, 0.8f, 0.0f)},
        {Vector3(0.0f, 0.0f, -7.0f), Vector3(0.0f, 0.0f, -1.0f)},
        {Vector3(2e-5f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f)},
        {Vector3(9e-6f, 0.0f, 0.0f), Vector3(0.0f)},
        {Vector3(1e-30f, -1e-30f, 1e-30f), Vector3(0.0f)},
        {Vector3(0.0f), Vector3(0.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.input));
        EXPECT_VEC_NEAR(Vec3::Normalize(c.input), c.expected, 1e-6f);
    }
}

TEST(MathVec3Test, LerpClampsAndLerpUnclampedExtrapolates)
{
    Vector3 a(0.0f, 0.0f, 0.0f);
    Vector3 b(2.0f, 4.0f, -6.0f);
    EXPECT_EQ(Vec3::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vec3::Lerp(a, b, 2.0f), b);
    EXPECT_VEC_NEAR(Vec3::Lerp(a, b, 0.25f), Vector3(0.5f, 1.0f, -1.5f), 1e-6f);
    // With a at the origin the unclamped result is b * t, hence -b at t = -1 and 2b at t = 2.
    EXPECT_VEC_NEAR(Vec3::LerpUnclamped(a, b, -1.0f), -b, 1e-6f);
    EXPECT_VEC_NEAR(Vec3::LerpUnclamped(a, b, 2.0f), 2.0f * b, 1e-6f);
}

TEST(MathVec3Test, AnglesFollowTheLeftHandedConvention)
{
    struct Case
    {
        Vector3 from, to, axis;
        float signedAngle;
    };
    // The expected sign is that of dot(cross(from, to), axis). Forward (0, 0, 1) cross right (1,
    // 0, 0) is (0, 1, 0), which points along up, so that turn is +90; swapping the two vectors
    // flips it. The unequal lengths check that scale has no influence, and a zero vector counts as
    // angle 0.
    const Case cases[] = {
        {Vec3::FORWARD, Vec3::RIGHT, Vec3::UP, 90.0f}, // turning right about up is positive
        {Vec3::RIGHT, Vec3::FORWARD, Vec3::UP, -90.0f},
        {Vec3::FORWARD, Vec3::UP, Vec3::RIGHT, -90.0f}, // pitching up is negative about right
        {Vec3::FORWARD, Vec3::DOWN, Vec3::RIGHT, 90.0f},
        {Vector3(1.0f, 0.0f, 1.0f), Vec3::RIGHT * 5.0f, Vec3::UP, 45.0f},
        {Vec3::FORWARD, Vec3::FORWARD * 3.0f, Vec3::UP, 0.0f},
        {Vec3::ZERO, Vec3::RIGHT, Vec3::UP, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.from) + " -> " + testing::PrintToString(c.to));
        EXPECT_NEAR(Vec3::SignedAngle(c.from, c.to, c.axis), c.signedAngle, 1e-4f);
        EXPECT_NEAR(Vec3::Angle(c.from, c.to), std::abs(c.signedAngle), 1e-4f);
    }
    // Kept out of the table because the cross product of opposite vectors is zero, which leaves
    // the axis no sign to decide.
    EXPECT_NEAR(Vec3::Angle(Vec3::FORWARD, Vec3::BACK), 180.0f, 1e-4f);
}

TEST(MathVec3Test, AngleKeepsPrecisionForNearlyParallelVectors)
{
    // acos of a dot product this close to 1 rounds to 0 (or to ~0.02 degrees) in float.
    float expected = std::atan(1e-4) * 180.0 / 3.14159265358979323846;
    // The expected angle is about 0.00573 degrees and the tolerance a thousandth of that, so a
    // result rounded to 0 fails. Near 180 floats are about 1.5e-5 apart, so the mirrored case
    // needs a wider, absolute tolerance.
    EXPECT_NEAR(Vec3::Angle(Vec3::RIGHT, Vector3(1.0f, 1e-4f, 0.0f)), expected, expected * 1e-3f);
    EXPECT_NEAR(Vec3::Angle(Vec3::RIGHT, Vector3(-1.0f, 1e-4f, 0.0f)), 180.0f - expected, 1e-4f);
}

TEST(MathVec3Test, MoveTowardsStopsAtTheTarget)
{
    // The target is 5 away, so steps of 10, 5 and 2.5 go past it, exactly to it and half way. From
    // the target to itself the distance is 0, and dividing by it would give NaN.
    Vector3 target(3.0f, 0.0f, 4.0f);
    EXPECT_EQ(Vec3::MoveTowards(Vec3::ZERO, target, 10.0f), target);
    EXPECT_EQ(Vec3::MoveTowards(Vec3::ZERO, target, 5.0f), target);
    EXPECT_VEC_NEAR(Vec3::MoveTowards(Vec3::ZERO, target, 2.5f), Vector3(1.5f, 0.0f, 2.0f), 1e-6f);
    EXPECT_EQ(Vec3::MoveTowards(target, target, 0.0f), target);
}

TEST(MathVec3Test, ProjectionsAndReflection)
{
    Vector3 v(1.0f, 2.0f, 3.0f);
    EXPECT_VEC_NEAR(Vec3::Project(v, Vector3(0.0f, 2.0f, 0.0f)), Vector3(0.0f, 2.0f, 0.0f), 1e-6f);
    // The axis is not unit length, so the dot product has to be divided by its squared length: 4 /
    // 2 = 2 times (1, 0, 1).
    EXPECT_VEC_NEAR(Vec3::Project(v, Vector3(1.0f, 0.0f, 1.0f)), Vector3(2.0f, 0.0f, 2.0f), 1e-6f);
    EXPECT_EQ(Vec3::Project(v, Vec3::ZERO), Vec3::ZERO);
    EXPECT_VEC_NEAR(Vec3::ProjectOnPlane(v, Vec3::UP * 3.0f), Vector3(1.0f, 0.0f, 3.0f), 1e-6f);
    // A zero normal removes nothing, in keeping with the zero projection expected above.
    EXPECT_EQ(Vec3::ProjectOnPlane(v, Vec3::ZERO), v);
    EXPECT_VEC_NEAR(Vec3::Reflect(Vector3(1.0f, -1.0f, 0.5f), Vec3::UP), Vector3(1.0f, 1.0f, 0.5f), 1e-6f);
}

TEST(MathVec3Test, ClampMagnitudeShortensOnly)
{
    Vector3 v(3.0f, 0.0f, 4.0f);
    // The length is 5, so a limit of 2 scales by 0.4.
    EXPECT_VEC_NEAR(Vec3::ClampMagnitude(v, 2.0f), Vector3(1.2f, 0.0f, 1.6f), 1e-6f);
    EXPECT_EQ(Vec3::ClampMagnitude(v, 10.0f), v);
    EXPECT_EQ(Vec3::ClampMagnitude(v, 0.0f), Vec3::ZERO);
    // A negative limit acts as 0; scaling by it would turn the vector round.
    EXPECT_EQ(Vec3::ClampMagnitude(v, -1.0f), Vec3::ZERO);
}

TEST(MathVec3Test, SlerpTurnsAndBlendsLength)
{
    // Direction and length blend separately: 45 degrees between right and forward, and a length of
    // 1.5 between 1 and 2. A plain lerp would give (0.5, 0, 1), about 1.12 long.
    Vector3 halfway = Vec3::Slerp(Vec3::RIGHT, Vec3::FORWARD * 2.0f, 0.5f);
    EXPECT_VEC_NEAR(halfway, Vector3(1.5f * std::sqrt(0.5f), 0.0f, 1.5f * std::sqrt(0.5f)), 1e-5f);
    EXPECT_VEC_NEAR(Vec3::Slerp(Vec3::RIGHT, Vec3::FORWARD, 2.0f), Vec3::FORWARD, 1e-6f);
    // Twice the quarter turn from right to forward is a half turn, which ends at left.
    EXPECT_VEC_NEAR(Vec3::SlerpUnclamped(Vec3::RIGHT, Vec3::FORWARD, 2.0f), Vec3::LEFT, 1e-5f);

    // Opposite directions: some half-way direction at right angles, never NaN.
    Vector3 across = Vec3::Slerp(Vec3::RIGHT, Vec3::LEFT, 0.5f);
    EXPECT_TRUE(MathTest::IsFinite(across));
    EXPECT_NEAR(Vec3::Magnitude(across), 1.0f, 1e-5f);
    EXPECT_NEAR(Vec3::Dot(across, Vec3::RIGHT), 0.0f, 1e-5f);

    // A zero end has no direction to turn through: plain lerp.
    EXPECT_VEC_NEAR(Vec3::Slerp(Vec3::ZERO, Vec3::UP * 4.0f, 0.25f), Vec3::UP, 1e-6f);
}

TEST(MathVec3Test, SmoothDampConvergesAndNeverProducesNaN)
{
    struct Case
    {
        float smoothTime, deltaTime;
    };
    // Besides an ordinary frame, the rows cover no smoothing time, a tiny step, a stopped clock
    // and a step four times the smoothing time.
    const Case cases[] = {
        {0.3f, 1.0f / 60.0f}, {0.0f, 1.0f / 60.0f}, {0.2f, 1e-7f}, {0.2f, 0.0f}, {0.5f, 2.0f}};
    Vector3 start(0.0f, 1.0f, 0.0f);
    Vector3 target(5.0f, 1.0f, -5.0f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "smoothTime " << c.smoothTime << " dt " << c.deltaTime);
        Vector3 current = start;
        // SmoothDamp reads and updates the velocity through this reference, so it must last across
        // the frames and start afresh for each case.
        Vector3 velocity(0.0f);
        for (int frame = 0; frame < 2000; ++frame)
        {
            current = Vec3::SmoothDamp(current, target, velocity, c.smoothTime, c.deltaTime);
            ASSERT_TRUE(MathTest::IsFinite(current) && MathTest::IsFinite(velocity));
            // Never beyond the target along the line of approach.
            ASSERT_LE(Vec3::Dot(current - target, target - start), 1e-4f) << "frame " << frame;
        }
        // A stopped clock must leave the position untouched. The 1e-7 row simulates just 2e-4
        // seconds, so neither branch checks where it ends.
        if (c.deltaTime == 0.0f)
        {
            EXPECT_EQ(current, start);
        }
        else if (c.deltaTime * 2000.0f >= 5.0f) // enough simulated time to settle
        {
            EXPECT_VEC_NEAR(current, target, 1e-3f);
        }
    }
}

TEST(MathVec3Test, SmoothDampStopsAtTheTargetWhenArrivingFast)
{
    Vector3 target(0.0f, 0.0f, 1.0f);
    Vector3 current(0.0f);
    // At this speed one frame covers about 0.83 of the distance of 1, so the spring would carry
    // past the target unless it is stopped there.
    Vector3 velocity(0.0f, 0.0f, 50.0f);
    for (int frame = 0; frame < 120; ++frame)
    {
        current = Vec3::SmoothDamp(current, target, velocity, 0.3f, 1.0f / 60.0f);
        ASSERT_LE(current.z, 1.0f) << "frame " << frame;
    }
    EXPECT_EQ(current, target);
    // Leftover velocity would push the position off the target in a later frame.
    EXPECT_EQ(velocity, Vec3::ZERO);
}

TEST(MathVec2Test, SignedAngleIsCounterClockwiseAndHalfTurnsArePositive)
{
    struct Case
    {
        Vector2 from, to;
        float signedAngle;
    };
    // Counter-clockwise is positive here, so right to up is +90. Half turns must come out as +180,
    // and the tolerance is far too small to accept -180 instead.
    const Case cases[] = {
        {Vec2::RIGHT, Vec2::UP, 90.0f},
        {Vec2::UP, Vec2::RIGHT, -90.0f},
        {Vec2::RIGHT, Vector2(-1.0f, 1.0f), 135.0f},
        {Vec2::RIGHT, Vec2::LEFT, 180.0f},
        {Vector2(1.0f, -0.0f), Vector2(-1.0f, -0.0f), 180.0f}, // cross product -0: atan2 gives -180
        {Vec2::ZERO, Vec2::UP, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.from) + " -> " + testing::PrintToString(c.to));
        EXPECT_NEAR(Vec2::SignedAngle(c.from, c.to), c.signedAngle, 1e-4f);
        EXPECT_NEAR(Vec2::Angle(c.from, c.to), std::abs(c.signedAngle), 1e-4f);
    }
}

TEST(MathVec2Test, HelpersMatchTheThreeDimensionalOnes)
{
    EXPECT_EQ(Vec2::Normalize(Vector2(5e-6f, 0.0f)), Vec2::ZERO);
    EXPECT_VEC_NEAR(Vec2::Normalize(Vector2(0.0f, -3.0f)), Vec2::DOWN, 1e-6f);
    EXPECT_EQ(Vec2::Perpendicular(Vec2::RIGHT), Vec2::UP);
    EXPECT_EQ(Vec2::MoveTowards(Vec2::ZERO, Vector2(1.0f, 0.0f), 3.0f), Vector2(1.0f, 0.0f));
    EXPECT_EQ(Vec2::Lerp(Vec2::ZERO, Vec2::ONE, 3.0f), Vec2::ONE);
    EXPECT_VEC_NEAR(Vec2::ClampMagnitude(Vector2(6.0f, 8.0f), 5.0f), Vector2(3.0f, 4.0f), 1e-6f);

    // A smoothing time of 0 must still settle on the target, here within 600 frames, or 10
    // simulated seconds.
    Vector2 current(0.0f);
    Vector2 velocity(0.0f);
    for (int frame = 0; frame < 600; ++frame)
        current = Vec2::SmoothDamp(current, Vector2(3.0f, -4.0f), velocity, 0.0f, 1.0f / 60.0f);
    EXPECT_VEC_NEAR(current, Vector2(3.0f, -4.0f), 1e-4f);
}

} // namespace
