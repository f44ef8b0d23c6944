/*
 * Fixes the rotation conventions of Quat and its behaviour at the awkward spots: gimbal lock,
 * opposite vectors, zero input and scaled quaternions. Expected results come from hand-worked
 * directions, from GLM rotations of plain vectors, or from reading a result back and rebuilding
 * it. A rotation can have several Euler triples and two quaternion signs, so tests compare rotated
 * vectors or use EXPECT_SAME_ROTATION where the representation may differ.
 */
#include "platform/core/Quat.h"

#include "tests/platform/core/MathTestSupport.h"

#include <glm/gtx/rotate_vector.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using Engine::Quat;
using Engine::Quaternion;
using Engine::Vec3;
using Engine::Vector3;

namespace
{

// The rotations in Quat take degrees, while glm::rotate takes radians.
constexpr float DEG = 3.14159265358979323846f / 180.0f;

// The rotation Euler(x, y, z) should perform, built from GLM's axis rotations of vectors: z about
// forward first, then x about right, then y about up.
Vector3 RotateZThenXThenY(const Vector3& v, const Vector3& degrees)
{
    // Each call turns the vector about a fixed world axis, so the order of the calls is the order
    // of application.
    Vector3 r = glm::rotate(v, degrees.z * DEG, Vector3(0.0f, 0.0f, 1.0f));
    r = glm::rotate(r, degrees.x * DEG, Vector3(1.0f, 0.0f, 0.0f));
    return glm::rotate(r, degrees.y * DEG, Vector3(0.0f, 1.0f, 0.0f));
}

// Each component equal modulo 360 (a float turn of -720 may read back as 359.99997).
testing::AssertionResult SameAngles(const Vector3& actual, const Vector3& expected, float tolerance)
{
    for (int i = 0; i < 3; ++i)
    {
        // Whole turns are removed first, then the shorter way round is taken: 0 against 359.99997
        // differs by 359.99997 and counts as about 0.00003.
        float difference = std::fmod(std::abs(actual[i] - expected[i]), 360.0f);
        if (std::min(difference, 360.0f - difference) > tolerance)
            return testing::AssertionFailure()
                   << testing::PrintToString(actual) << " is not " << testing::PrintToString(expected);
    }
    return testing::AssertionSuccess();
}

// The range is half open, so 360 itself is refused. The negated test also makes a NaN angle fail.
bool InDegreeRange(const Vector3& angles)
{
    for (int i = 0; i < 3; ++i)
        if (!(angles[i] >= 0.0f && angles[i] < 360.0f))
            return false;
    return true;
}

TEST(MathQuatTest, SingleAxisTurnsFollowTheConvention)
{
    struct Case
    {
        Vector3 euler, input, expected;
    };
    // Together these fix the signs of all three axes, with +Z forward, +X right and +Y up.
    const Case cases[] = {
        {Vector3(0.0f, 90.0f, 0.0f), Vec3::FORWARD, Vec3::RIGHT}, // heading 90 faces +X
        {Vector3(0.0f, -90.0f, 0.0f), Vec3::FORWARD, Vec3::LEFT},
        {Vector3(90.0f, 0.0f, 0.0f), Vec3::FORWARD, Vec3::DOWN}, // pitch 90 looks down
        {Vector3(0.0f, 0.0f, 90.0f), Vec3::RIGHT, Vec3::UP},     // roll 90 lifts the right side
        {Vector3(0.0f, 180.0f, 0.0f), Vec3::RIGHT, Vec3::LEFT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.euler));
        EXPECT_VEC_NEAR(Quat::Euler(c.euler) * c.input, c.expected, 1e-6f);
    }
}

TEST(MathQuatTest, EulerAppliesZThenXThenY)
{
    // Hand-worked turns whose result changes with the order of application.
    EXPECT_VEC_NEAR(Quat::Euler(90.0f, 90.0f, 0.0f) * Vec3::FORWARD, Vec3::DOWN, 1e-6f);
    // Roll takes right to up, and heading then leaves up alone. With heading first, right would
    // become back, which the roll about forward leaves alone.
    EXPECT_VEC_NEAR(Quat::Euler(0.0f, 90.0f, 90.0f) * Vec3::RIGHT, Vec3::UP, 1e-6f);
    // Roll takes right to up and pitch then takes up to forward. With pitch first, right would
    // stay put and end at up.
    EXPECT_VEC_NEAR(Quat::Euler(90.0f, 0.0f, 90.0f) * Vec3::RIGHT, Vec3::FORWARD, 1e-6f);

    // One pitch lies past 90 and some angles are negative or above 180, so the order is checked
    // well beyond small turns.
    const Vector3 angleSets[] = {Vector3(30.0f, 45.0f, 60.0f), Vector3(-70.0f, 200.0f, 15.0f),
                                 Vector3(120.0f, -30.0f, 300.0f), Vector3(89.0f, 10.0f, -170.0f)};
    const Vector3 probes[] = {Vec3::FORWARD, Vec3::RIGHT, Vec3::UP, Vector3(0.3f, -0.5f, 0.8f)};
    for (const Vector3& angles : angleSets)
        for (const Vector3& probe : probes)
        {
            SCOPED_TRACE(testing::PrintToString(angles) + " on " + testing::PrintToString(probe));
            EXPECT_VEC_NEAR(Quat::Euler(angles) * probe, RotateZThenXThenY(probe, angles), 1e-5f);
        }
}

TEST(MathQuatTest, EulerAnglesReadBackInZeroTo360)
{
    struct Case
    {
        Vector3 input, readBack;
    };
    // Without whole turns, each pitch here is within 90 degrees of level, so the same triple comes
    // back, only wrapped: -370 becomes -10 and then 350. Steeper pitches read back as a different
    // triple and are covered by the next test.
    const Case cases[] = {
        {Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f)},
        {Vector3(30.0f, 45.0f, 60.0f), Vector3(30.0f, 45.0f, 60.0f)},
        {Vector3(-30.0f, -45.0f, -60.0f), Vector3(330.0f, 315.0f, 300.0f)},
        {Vector3(10.0f, 400.0f, 725.0f), Vector3(10.0f, 40.0f, 5.0f)},
        {Vector3(-370.0f, -720.0f, 1080.0f), Vector3(350.0f, 0.0f, 0.0f)},
        {Vector3(0.0f, 90.0f, 0.0f), Vector3(0.0f, 90.0f, 0.0f)},
        {Vector3(0.0f, 180.0f, 0.0f), Vector3(0.0f, 180.0f, 0.0f)},
        {Vector3(0.0f, -90.0f, 0.0f), Vector3(0.0f, 270.0f, 0.0f)},
        {Vector3(45.0f, 0.0f, 180.0f), Vector3(45.0f, 0.0f, 180.0f)},
        {Vector3(0.0f, 0.0f, 112.5f), Vector3(0.0f, 0.0f, 112.5f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.input));
        Vector3 angles = Quat::EulerAngles(Quat::Euler(c.input));
        EXPECT_TRUE(InDegreeRange(angles)) << testing::PrintToString(angles);
        EXPECT_TRUE(SameAngles(angles, c.readBack, 2e-4f));
    }
}

TEST(MathQuatTest, EulerAnglesDescribeTheSameRotationEverywhere)
{
    // Pitch beyond 90 reads back as another triple; at +-90 (gimbal lock) y and z share an axis.
    const Vector3 cases[] = {
        Vector3(120.0f, 0.0f, 0.0f),  Vector3(200.0f, 30.0f, 10.0f), Vector3(90.0f, 30.0f, 0.0f),
        Vector3(90.0f, 30.0f, 40.0f), Vector3(-90.0f, 45.0f, 20.0f), Vector3(89.99f, 10.0f, 20.0f),
        Vector3(270.0f, 0.0f, 5.0f),  Vector3(0.0f, -1e-6f, 0.0f),   Vector3(-1e-5f, 359.9999f, -1e-4f),
    };
    for (const Vector3& input : cases)
    {
        SCOPED_TRACE(testing::PrintToString(input));
        Quaternion q = Quat::Euler(input);
        Vector3 angles = Quat::EulerAngles(q);
        // Floats just below 360 are about 3e-5 apart, so adding 360 to -1e-6 rounds to exactly
        // 360. The tiny negative inputs check that such a result is still brought inside the
        // range.
        EXPECT_TRUE(InDegreeRange(angles)) << testing::PrintToString(angles);
        // The triples may differ, so the angles are turned back into a rotation and that is
        // compared.
        EXPECT_SAME_ROTATION(Quat::Euler(angles), q, 1e-6f);
    }
    // A scaled (unnormalised) quaternion reads as its rotation.
    EXPECT_VEC_NEAR(Quat::EulerAngles(Quat::Euler(10.0f, 20.0f, 30.0f) * 3.0f), Vector3(10.0f, 20.0f, 30.0f),
                    2e-4f);
}

TEST(MathQuatTest, LookRotationPointsForwardAlongTheDirection)
{
    EXPECT_EQ(Quat::LookRotation(Vec3::ZERO), Quat::IDENTITY);
    // A direction this short counts as zero, because normalising it would mostly amplify noise.
    EXPECT_EQ(Quat::LookRotation(Vector3(1e-7f, 0.0f, 0.0f)), Quat::IDENTITY);
    EXPECT_TRUE(
        SameAngles(Quat::EulerAngles(Quat::LookRotation(Vec3::RIGHT)), Vector3(0.0f, 90.0f, 0.0f), 1e-4f));
    EXPECT_TRUE(
        SameAngles(Quat::EulerAngles(Quat::LookRotation(Vec3::BACK)), Vector3(0.0f, 180.0f, 0.0f), 1e-4f));

    // Up, down and the direction 1e-6 off vertical are parallel or nearly so to a vertical up
    // vector. Their cross product with it vanishes, so another right axis has to be found.
    const Vector3 directions[] = {Vec3::RIGHT,
                                  Vec3::LEFT,
                                  Vec3::BACK,
                                  Vector3(1.0f, 2.0f, 3.0f),
                                  Vec3::UP,
                                  Vec3::DOWN,
                                  Vector3(0.0f, 5.0f, 1e-6f)};
    for (const Vector3& direction : directions)
    {
        SCOPED_TRACE(testing::PrintToString(direction));
        Quaternion q = Quat::LookRotation(direction);
        // Stops at once on NaN or infinity, since the checks after it would only fail again for
        // the same reason.
        ASSERT_TRUE(MathTest::IsFinite(q));
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        EXPECT_VEC_NEAR(q * Vec3::FORWARD, glm::normalize(direction), 1e-5f);
    }
}

TEST(MathQuatTest, LookRotationKeepsUpAsCloseAsItCan)
{
    Vector3 forward(1.0f, 1.0f, 0.0f);
    Vector3 up(0.0f, 1.0f, 0.0f);
    Quaternion q = Quat::LookRotation(forward, up);
    Vector3 newUp = q * Vec3::UP;
    // Up tilts back from the requested up only as far as it must to stay square to forward.
    EXPECT_NEAR(Vec3::Dot(newUp, glm::normalize(forward)), 0.0f, 1e-5f);
    // Forward climbs at 45 degrees, so up has to lean back by the same 45 degrees, which gives
    // (-1, 1, 0) before normalising.
    EXPECT_VEC_NEAR(newUp, glm::normalize(Vector3(-1.0f, 1.0f, 0.0f)), 1e-5f);
    // Right is up x forward: (0, 1, 0) x (1, 1, 0) = (0, 0, -1), which is back.
    EXPECT_VEC_NEAR(q * Vec3::RIGHT, Vec3::BACK, 1e-5f);

    // Rolled upside down: up along -Y turns right into left.
    EXPECT_VEC_NEAR(Quat::LookRotation(Vec3::FORWARD, Vec3::DOWN) * Vec3::RIGHT, Vec3::LEFT, 1e-6f);
    // A zero up has no preference but must still look along forward.
    EXPECT_VEC_NEAR(Quat::LookRotation(Vec3::RIGHT, Vec3::ZERO) * Vec3::FORWARD, Vec3::RIGHT, 1e-6f);
}

TEST(MathQuatTest, FromToRotationIsTheShortestTurnEvenForOppositeVectors)
{
    struct Case
    {
        Vector3 from, to;
    };
    // Opposite vectors have a zero cross product and so no unique axis; any perpendicular one will
    // do, and the checks therefore look at where the vector lands instead of at fixed components.
    // The multiples of 3 and 7 show that length plays no part.
    const Case cases[] = {
        {Vec3::FORWARD, Vec3::RIGHT},
        {Vec3::FORWARD, Vec3::BACK},
        {Vec3::RIGHT, Vec3::LEFT},
        {Vec3::UP, Vec3::DOWN * 3.0f},
        {Vec3::RIGHT, Vector3(-1.0f, 1e-6f, 0.0f)},
        {Vector3(1.0f, 2.0f, 3.0f), Vector3(-2.0f, 0.5f, 1.0f)},
        {Vec3::UP, Vec3::UP * 7.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.from) + " -> " + testing::PrintToString(c.to));
        Quaternion q = Quat::FromToRotation(c.from, c.to);
        ASSERT_TRUE(MathTest::IsFinite(q));
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        EXPECT_VEC_NEAR(q * glm::normalize(c.from), glm::normalize(c.to), 1e-5f);
        // Many rotations carry one vector onto the other. Only the shortest turns by exactly the
        // angle between them, so this rules out an added twist.
        EXPECT_NEAR(Quat::Angle(Quat::IDENTITY, q), Vec3::Angle(c.from, c.to), 1e-2f);
    }
    // A zero vector has no direction to turn from or to, so the answer is no rotation at all.
    EXPECT_EQ(Quat::FromToRotation(Vec3::ZERO, Vec3::UP), Quat::IDENTITY);
    EXPECT_EQ(Quat::FromToRotation(Vec3::UP, Vec3::ZERO), Quat::IDENTITY);
}

TEST(MathQuatTest, InterpolationClampsUnlessUnclampedAndTakesTheShortWay)
{
    Quaternion from = Quat::IDENTITY;
    Quaternion to = Quat::Euler(0.0f, 90.0f, 0.0f);
    struct Case
    {
        float t, slerpHeading, slerpUnclampedHeading;
    };
    // Unclamped, t = -1 runs 90 degrees backwards to heading 270 and t = 2 runs on to 180. The
    // clamped column stays at 0 and 90.
    const Case cases[] = {{-1.0f, 0.0f, 270.0f},
                          {0.0f, 0.0f, 0.0f},
                          {0.5f, 45.0f, 45.0f},
                          {1.0f, 90.0f, 90.0f},
                          {2.0f, 90.0f, 180.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.t);
        EXPECT_SAME_ROTATION(Quat::Slerp(from, to, c.t), Quat::Euler(0.0f, c.slerpHeading, 0.0f), 1e-6f);
        EXPECT_SAME_ROTATION(Quat::SlerpUnclamped(from, to, c.t),
                             Quat::Euler(0.0f, c.slerpUnclampedHeading, 0.0f), 1e-6f);
        // Normalised lerp matches slerp at the ends and the middle, and is clamped the same way.
        EXPECT_SAME_ROTATION(Quat::Lerp(from, to, c.t), Quat::Euler(0.0f, c.slerpHeading, 0.0f), 1e-6f);
    }
    // Unclamped lerp runs on past the end.
    EXPECT_GT(Quat::Angle(from, Quat::LerpUnclamped(from, to, 2.0f)), 120.0f);

    // -to is the same rotation; interpolating toward it must not go the long way round.
    EXPECT_SAME_ROTATION(Quat::Slerp(from, -to, 0.5f), Quat::Euler(0.0f, 45.0f, 0.0f), 1e-6f);
    // Blending straight toward -to would pass through heading 225 at the middle, so the sign has
    // to be flipped first.
    EXPECT_SAME_ROTATION(Quat::Lerp(from, -to, 0.5f), Quat::Euler(0.0f, 45.0f, 0.0f), 1e-6f);

    // Nearly equal rotations (slerp's sine vanishes) and zero quaternions stay finite.
    Quaternion close = Quat::Euler(0.0f, 1e-4f, 0.0f);
    EXPECT_TRUE(MathTest::IsFinite(Quat::Slerp(from, close, 0.5f)));
    // At t = 1 the result must be the target, even though the zero start describes no rotation.
    EXPECT_SAME_ROTATION(Quat::Slerp(Quaternion(0.0f, 0.0f, 0.0f, 0.0f), to, 1.0f), to, 1e-6f);
    // Blending two zeros leaves nothing to normalise, so the identity stands in for 0 / 0.
    EXPECT_SAME_ROTATION(
        Quat::Lerp(Quaternion(0.0f, 0.0f, 0.0f, 0.0f), Quaternion(0.0f, 0.0f, 0.0f, 0.0f), 0.5f),
        Quat::IDENTITY, 1e-6f);
}

TEST(MathQuatTest, RotateTowardsStepsByAtMostTheLimit)
{
    Quaternion from = Quat::IDENTITY;
    Quaternion to = Quat::Euler(0.0f, 90.0f, 0.0f);
    EXPECT_SAME_ROTATION(Quat::RotateTowards(from, to, 30.0f), Quat::Euler(0.0f, 30.0f, 0.0f), 1e-6f);
    // The limit of 200 exceeds the 90 degrees between the two, so the step must stop at the target
    // and not overshoot.
    EXPECT_SAME_ROTATION(Quat::RotateTowards(from, to, 200.0f), to, 1e-7f);
    EXPECT_SAME_ROTATION(Quat::RotateTowards(from, to, 0.0f), from, 1e-7f);
    // The angle left is 0 here, so a fraction taken as limit / angle would be 5 / 0.
    EXPECT_SAME_ROTATION(Quat::RotateTowards(to, to, 5.0f), to, 1e-7f);
}

TEST(MathQuatTest, AngleInverseAndNormalize)
{
    Quaternion q = Quat::Euler(20.0f, 70.0f, -40.0f);
    EXPECT_NEAR(Quat::Angle(Quat::IDENTITY, Quat::Euler(0.0f, 90.0f, 0.0f)), 90.0f, 1e-4f);
    // q and -q are the same rotation, so the sign of their dot product must not matter.
    EXPECT_NEAR(Quat::Angle(q, -q), 0.0f, 1e-4f);
    // The cosine of half this angle differs from 1 by about 4e-9, less than a float can hold. An
    // arccosine of a float dot product would therefore read 0, and the test demands the real 0.01.
    EXPECT_NEAR(Quat::Angle(q, q * Quat::AngleAxis(0.01f, Vec3::UP)), 0.01f, 1e-4f);
    // A heading of 270 is reached sooner by turning 90 the other way, and the angle reports that
    // shorter turn.
    EXPECT_NEAR(Quat::Angle(Quat::IDENTITY, Quat::Euler(0.0f, 270.0f, 0.0f)), 90.0f, 1e-4f);

    EXPECT_SAME_ROTATION(q * Quat::Inverse(q), Quat::IDENTITY, 1e-6f);
    // The inverse has to undo the rotation even when its input is not of unit length.
    EXPECT_SAME_ROTATION(Quat::Inverse(q * 4.0f) * q, Quat::IDENTITY, 1e-6f);
    // A zero quaternion has no inverse and no direction, so both functions fall back to exactly
    // the identity.
    EXPECT_EQ(Quat::Inverse(Quaternion(0.0f, 0.0f, 0.0f, 0.0f)), Quat::IDENTITY);
    EXPECT_EQ(Quat::Normalize(Quaternion(0.0f, 0.0f, 0.0f, 0.0f)), Quat::IDENTITY);
    EXPECT_NEAR(glm::length(Quat::Normalize(q * 0.01f)), 1.0f, 1e-6f);
    EXPECT_EQ(Quat::AngleAxis(45.0f, Vec3::ZERO), Quat::IDENTITY);
    // The axis is 5 long but only its direction may count; used as it is, it would distort the
    // turn.
    EXPECT_VEC_NEAR(Quat::AngleAxis(90.0f, Vec3::UP * 5.0f) * Vec3::FORWARD, Vec3::RIGHT, 1e-6f);
}

} // namespace
