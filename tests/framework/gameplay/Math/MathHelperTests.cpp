// The math helpers at their edge values: empty ranges, zero precisions and zero offsets give
// their documented results (never NaN), angles wrap and clamp on the right turn of the circle,
// and colours round-trip through their hexadecimal form.

#include "support/TestWorld.h"
#include "support/VectorExpect.h"

#include "framework/gameplay/Math/MathHelper.h"
#include "platform/core/Quat.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace
{
using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;
using MWGameplay::MathHelper;

// Room for float rounding in the angles computed below.
constexpr float EPS = 1e-4f;

using Squad::Testing::ExpectNear;

TEST(MathHelperTest, RangeMappingsHandleEmptyAndReversedRanges)
{
    struct Case
    {
        // The last three are the expected results of the three mapping functions for the same
        // input.
        float value, inMin, inMax, outMin, outMax, unclamped, clamped, remap;
    };
    // The value's fraction of the input range is applied to the output range: 15 in 0 to 10 is
    // 1.5, which gives 150, or 100 when clamped. For the reversed range, 12 gives 100 - 1.2 x 100
    // = -20, clamped to 0.
    const Case cases[] = {
        {5.0f, 0.0f, 10.0f, 0.0f, 100.0f, 50.0f, 50.0f, 50.0f},
        {15.0f, 0.0f, 10.0f, 0.0f, 100.0f, 150.0f, 100.0f, 150.0f},
        {-5.0f, 0.0f, 10.0f, 0.0f, 100.0f, -50.0f, 0.0f, -50.0f},
        // A reversed output range clamps between its ends, not always to one end.
        {2.0f, 0.0f, 10.0f, 100.0f, 0.0f, 80.0f, 80.0f, 80.0f},
        {12.0f, 0.0f, 10.0f, 100.0f, 0.0f, -20.0f, 0.0f, -20.0f},
        // An empty input range maps everything to the start of the output range.
        {3.0f, 4.0f, 4.0f, 7.0f, 9.0f, 7.0f, 7.0f, 7.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "value " << c.value << " in [" << c.inMin << ", " << c.inMax
                                        << "] to [" << c.outMin << ", " << c.outMax << "]");
        EXPECT_FLOAT_EQ(MathHelper::MapFloatUnclamped(c.value, c.inMin, c.inMax, c.outMin, c.outMax),
                        c.unclamped);
        EXPECT_FLOAT_EQ(MathHelper::MapFloatClamped(c.value, c.inMin, c.inMax, c.outMin, c.outMax),
                        c.clamped);
        // Remap does not clamp: its expected value equals the unclamped one in all the rows.
        EXPECT_FLOAT_EQ(MathHelper::Remap(c.value, c.inMin, c.inMax, c.outMin, c.outMax), c.remap);
    }
}

TEST(MathHelperTest, KeyInterpolateIsLimitedAndAStepForAnEmptyKeyRange)
{
    struct Case
    {
        float key, minKey, maxKey, expected;
    };
    // Halfway from 10 to 20 gives 50, and keys outside stay at 0 or 100. When both keys are 10
    // there is no width to divide by, so the result is a step: 9 and 10 give 0, and 11 gives 100.
    const Case cases[] = {
        {15.0f, 10.0f, 20.0f, 50.0f}, {5.0f, 10.0f, 20.0f, 0.0f},    {25.0f, 10.0f, 20.0f, 100.0f},
        {10.0f, 10.0f, 20.0f, 0.0f},  {20.0f, 10.0f, 20.0f, 100.0f}, {9.0f, 10.0f, 10.0f, 0.0f},
        {10.0f, 10.0f, 10.0f, 0.0f},  {11.0f, 10.0f, 10.0f, 100.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(MathHelper::KeyInterpolate(c.key, c.minKey, c.maxKey, 0.0f, 100.0f), c.expected)
            << "key " << c.key << " in [" << c.minKey << ", " << c.maxKey << "]";
}

TEST(MathHelperTest, LongPowerWrapsAt64Bits)
{
    EXPECT_EQ(MathHelper::LongPower(7, 0), 1);
    // A negative exponent counts as 0 and gives 1, not a fraction.
    EXPECT_EQ(MathHelper::LongPower(7, -3), 1);
    EXPECT_EQ(MathHelper::LongPower(-3, 3), -27);
    EXPECT_EQ(MathHelper::LongPower(10, 18), 1000000000000000000LL);
    // 2^63 is one more than the largest int64_t, so it wraps to the smallest; one more doubling
    // shifts the last bit out and leaves 0.
    EXPECT_EQ(MathHelper::LongPower(2, 63), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(MathHelper::LongPower(2, 64), 0);
    EXPECT_EQ(MathHelper::LongPower(3, 41), -420491770248316829LL); // 3^41 mod 2^64, as signed
}

TEST(MathHelperTest, AnglesFromTheXAxisAreSignedByTheSecondPoint)
{
    EXPECT_FLOAT_EQ(MathHelper::AngleBetween(Vector2(1, 1), Vector2(2, 2)), 45.0f);
    // The offset (-1, -1) is 135 degrees away from the X axis, and the second point's lower y
    // makes it negative.
    EXPECT_FLOAT_EQ(MathHelper::AngleBetween(Vector2(1, 1), Vector2(0, 0)), -135.0f);
    EXPECT_FLOAT_EQ(MathHelper::AngleBetween(Vector2(0, 0), Vector2(-1, 0)), 180.0f);
    // Equal points have no direction; the result is 0, not NaN.
    EXPECT_EQ(MathHelper::AngleBetween(Vector2(3, 4), Vector2(3, 4)), 0.0f);
    // The angle comes from the XY offset and the sign from z.
    EXPECT_FLOAT_EQ(MathHelper::AngleBetween3D(Vector3(0, 0, 0), Vector3(0, 1, -1)), -90.0f);
    // The XY offset points below the X axis, but z is equal, so the angle stays positive.
    EXPECT_FLOAT_EQ(MathHelper::AngleBetween3D(Vector3(0, 0, 0), Vector3(1, -1, 0)), 45.0f);
    EXPECT_EQ(MathHelper::AngleBetween3D(Vector3(0, 0, 0), Vector3(0, 0, 1)), 0.0f);
}

TEST(MathHelperTest, DirectionsAndTurnsInThePlane)
{
    // The offset (3, 4, 0) has length 5, hence 0.6 and 0.8.
    ExpectNear(MathHelper::DirectionTo(Vector3(1, 1, 1), Vector3(4, 5, 1)), Vector3(0.6f, 0.8f, 0.0f));
    EXPECT_EQ(MathHelper::DirectionTo(Vector3(2, 2, 2), Vector3(2, 2, 2)), Vector3(0.0f));
    // True turns (x, y) clockwise into (y, -x), false the other way into (-y, x); z is dropped in
    // both.
    EXPECT_EQ(MathHelper::PerpendicularVector2D(Vector3(1, 2, 5), true), Vector3(2, -1, 0));
    EXPECT_EQ(MathHelper::PerpendicularVector2D(Vector3(1, 2, 5), false), Vector3(-2, 1, 0));
    // This angle is in degrees, counter-clockwise, unlike the radians of the circle helpers.
    ExpectNear(MathHelper::RotateDirectionByAngle(Vector3(1, 0, 0), 90.0f), Vector3(0, 1, 0));
    // LookAt2D points the local -Y axis at the target.
    const Engine::Quaternion look = MathHelper::LookAt2D(Vector3(0, 0, 0), Vector3(3, 0, 0));
    ExpectNear(look * Vector3(0, -1, 0), Vector3(1, 0, 0));
}

TEST(MathHelperTest, CircleHelpersWorkInRadians)
{
    const Vector3 centre(1, 2, 3);
    // acos(-1) is pi, so this is a quarter turn.
    const float quarter = std::acos(-1.0f) / 2.0f;
    // The plain form measures in the XY plane and the 3D form in XZ; the third coordinate differs
    // from the centre's here to show that it is ignored.
    EXPECT_NEAR(MathHelper::AngleOnCircle(centre, Vector3(1, 5, 0)), quarter, EPS);
    EXPECT_NEAR(MathHelper::AngleOnCircle3D(centre, Vector3(1, 0, 5)), quarter, EPS);
    // The circle has radius 1, and the coordinate outside its plane comes back as 0 instead of the
    // centre's.
    ExpectNear(MathHelper::PointOnCircle(centre, quarter), Vector3(1, 3, 0));
    ExpectNear(MathHelper::PointOnCircle3D(centre, quarter), Vector3(1, 0, 4));
    // A quarter plus a quarter is half a turn, so x is 1 - 1 = 0 and z stays 3.
    ExpectNear(MathHelper::MoveInCircleByAngle3D(centre, quarter, quarter), Vector3(0, 0, 3));
    // In XZ the input lies at a quarter turn, so turning back by a quarter ends on the X axis. The
    // length 2 is not kept: the result is on the unit circle. A zero vector counts as angle 0.
    ExpectNear(MathHelper::RotateByAngle(Vector3(0, 7, 2), -quarter), Vector3(1, 0, 0));
    ExpectNear(MathHelper::RotateByAngle(Vector3(0), quarter), Vector3(0, 0, 1));
}

TEST(MathHelperTest, ClosestPointAndObject)
{
    const std::vector<Vector3> points = {{5, 0, 0}, {0, 2, 0}, {0, -2, 0}};
    EXPECT_EQ(MathHelper::GetClosest(Vector3(0), points), Vector3(0, 2, 0)) << "the first on a tie";
    // An empty list gives a marker value, which callers must compare against before using the
    // point.
    EXPECT_EQ(MathHelper::GetClosest(Vector3(0), std::vector<Vector3>{}), MathHelper::NO_CLOSEST_POINT);
}

class MathHelperWorldTest : public Squad::Testing::TestWorld
{
};

TEST_F(MathHelperWorldTest, ClosestObjectMustBeStrictlyWithinTheDistance)
{
    auto make = [](float x)
    {
        Engine::GameObject* go = Engine::GameObject::Create();
        go->GetTransform()->SetPosition(Vector3(x, 0, 0));
        return go->GetTransform();
    };
    // The distances are 4, 3 and 3, with a null entry that has to be skipped.
    const std::vector<Engine::Transform*> objects = {make(4.0f), nullptr, make(-3.0f), make(3.0f)};
    EXPECT_EQ(MathHelper::GetClosest(Vector3(0), objects, 10.0f), objects[2]) << "the first on a tie";
    EXPECT_EQ(MathHelper::GetClosest(Vector3(0), objects, 3.0f), nullptr) << "3 is not closer than 3";
    EXPECT_EQ(MathHelper::GetClosest(Vector3(0), objects, -1.0f), nullptr);
    const std::vector<Engine::GameObject*> gameObjects = {objects[0]->GetGameObject()};
    // The object overload measures from the object's position: 5 - 4 = 1, which is within 1.5.
    EXPECT_EQ(MathHelper::GetClosest(Vector3(5, 0, 0), gameObjects, 1.5f), gameObjects[0]);
}

TEST_F(MathHelperWorldTest, MoveInCircleStepsByTheScaledFrameTime)
{
    // Sets the frame time that MoveInCircle reads, so it must come before the calls.
    Frame(0.25);
    const float turn = 2.0f * std::acos(-1.0f); // a quarter of it in this frame
    // Starting at angle 0 on a circle of radius 2, a quarter turn clockwise ends at y = 1 - 2 =
    // -1, and counter-clockwise at 1 + 2 = 3.
    const Vector3 clockwise = MathHelper::MoveInCircle(Vector3(1, 1, 1), 2.0f, 0.0f, turn, true);
    ExpectNear(clockwise, Vector3(1, -1, 0));
    const Vector3 counter = MathHelper::MoveInCircle(Vector3(1, 1, 1), 2.0f, 0.0f, turn, false);
    ExpectNear(counter, Vector3(1, 3, 0));
}

TEST(MathHelperTest, NormalizeAndClampAngles)
{
    // The tiny negative angle is the hard one: -1e-6 + 360 rounds to exactly 360 in a float, which
    // is outside the range, so it has to become 0. NaN also gives 0.
    const std::pair<float, float> normalized[] = {{-30.0f, 330.0f},
                                                  {720.0f, 0.0f},
                                                  {359.5f, 359.5f},
                                                  {-1e-6f, 0.0f},
                                                  {-720.0f, 0.0f},
                                                  {400.0f, 40.0f},
                                                  {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& [input, expected] : normalized)
    {
        const float result = MathHelper::NormalizeAngle(input);
        EXPECT_FLOAT_EQ(result, expected) << input;
        EXPECT_TRUE(result >= 0.0f && result < 360.0f) << input;
    }

    struct Case
    {
        float angle, min, max, expected;
    };
    // Angles are compared by their place on the circle, but the result stays on the input's turn.
    // 350 is the same as -10, inside the range, so it comes back untouched. 300 is -60, below the
    // minimum of -20, which is returned as 340.
    const Case clamps[] = {
        {350.0f, -20.0f, 20.0f, 350.0f}, {40.0f, -20.0f, 20.0f, 20.0f},    {300.0f, -20.0f, 20.0f, 340.0f},
        {10.0f, 30.0f, 60.0f, 30.0f},    {-300.0f, 30.0f, 60.0f, -300.0f}, {200.0f, 30.0f, 60.0f, 60.0f},
    };
    for (const Case& c : clamps)
        EXPECT_FLOAT_EQ(MathHelper::ClampAngle(c.angle, c.min, c.max), c.expected)
            << c.angle << " in [" << c.min << ", " << c.max << "]";
}

TEST(MathHelperTest, RoundRotation2DRoundsTheZAngleUpOnTies)
{
    struct Case
    {
        float z, precision, expected;
    };
    // 112.5 / 45 is 2.5 and must go up to 3, giving 135; rounding halves to even would give 90.
    // 350 rounds to 360, the same rotation as 0. The sign of the precision does not matter, and a
    // precision of 0 leaves the angle alone.
    const Case cases[] = {
        {47.0f, 45.0f, 45.0f}, {67.5f, 45.0f, 90.0f},  {112.5f, 45.0f, 135.0f}, {10.0f, 90.0f, 0.0f},
        {350.0f, 45.0f, 0.0f}, {47.0f, -45.0f, 45.0f}, {47.0f, 0.0f, 47.0f},
    };
    for (const Case& c : cases)
    {
        const Engine::Quaternion rounded =
            MathHelper::RoundRotation2D(Engine::Quat::Euler(0.0f, 0.0f, c.z), c.precision);
        const Engine::Quaternion expected = Engine::Quat::Euler(0.0f, 0.0f, c.expected);
        // Compares the rotations by the angle between them, since one rotation can have different
        // quaternion components.
        EXPECT_NEAR(Engine::Quat::Angle(rounded, expected), 0.0f, 0.05f) << c.z << " by " << c.precision;
    }
}

TEST(MathHelperTest, LimitMagnitudeShortensOnlyLongerVectors)
{
    ExpectNear(MathHelper::LimitMagnitude(Vector3(3, 4, 0), 2.5f), Vector3(1.5f, 2.0f, 0.0f));
    // A length equal to the limit is not scaled, so the comparison can be exact.
    EXPECT_EQ(MathHelper::LimitMagnitude(Vector3(3, 4, 0), 5.0f), Vector3(3, 4, 0));
    // A negative limit gives the zero vector rather than a reversed one.
    EXPECT_EQ(MathHelper::LimitMagnitude(Vector3(3, 4, 0), -1.0f), Vector3(0.0f));
    // A zero vector has no length to divide by and must come back as zero.
    EXPECT_EQ(MathHelper::LimitMagnitude(Vector3(0.0f), 1.0f), Vector3(0.0f));
}

TEST(MathHelperTest, ColoursParseFromAndPrintAsHex)
{
    struct Case
    {
        const char* hex;
        Color expected;
    };
    // Short forms double each digit: 00F8 reads as 0000FF88, and hex 88 is 136. FF00 is therefore
    // yellow with alpha 0, not a broken six-digit colour. A leading #, a non-hex digit or a length
    // such as 5 or 0 gives CLEAR.
    const Case parsed[] = {
        {"FF0000", Color(1, 0, 0, 1)},
        {"ff000080", Color(1, 0, 0, 128.0f / 255.0f)},
        {"0F0", Color(0, 1, 0, 1)},
        {"00F8", Color(0, 0, 1, 136.0f / 255.0f)},
        {"#FF0000", Color::CLEAR},
        {"FF00", Color(1, 1, 0, 0)},
        {"GG0000", Color::CLEAR},
        {"FF000", Color::CLEAR},
        {"", Color::CLEAR},
    };
    for (const Case& c : parsed)
        EXPECT_TRUE(MathHelper::AreColoursEqual(MathHelper::HexToColor(c.hex), c.expected, 1e-6f)) << c.hex;

    EXPECT_EQ(MathHelper::ColorToHex(Color(1, 0, 0, 1)), "FF0000FF");
    // Channels are limited to 0 to 1 first, so 2 prints as FF and -1 as 00; 0.5 x 255 = 127.5
    // rounds up to 128, hex 80.
    EXPECT_EQ(MathHelper::ColorToHex(Color(2.0f, -1.0f, 0.5f, 0.0f)), "FF008000");
    EXPECT_EQ(MathHelper::ColorToHex(MathHelper::HexToColor("12AB34CD")), "12AB34CD");
}

TEST(MathHelperTest, ColoursAreEqualOnlyWithinAStrictTolerance)
{
    const Color a(0.5f, 0.5f, 0.5f, 1.0f);
    EXPECT_FALSE(MathHelper::AreColoursEqual(a, a, 0.0f)) << "nothing differs by less than 0";
    // Channels are compared one by one: two differences of 0.05 pass under 0.06, though their sum
    // would not.
    EXPECT_TRUE(MathHelper::AreColoursEqual(a, Color(0.55f, 0.45f, 0.5f, 1.0f), 0.06f));
    // Only the alpha differs, so it has to count too.
    EXPECT_FALSE(MathHelper::AreColoursEqual(a, Color(0.5f, 0.5f, 0.5f, 0.9f), 0.06f));
}

TEST(MathHelperTest, RandomColoursStayInTheirHueSaturationAndValueBands)
{
    Engine::Random::InitState(7);
    for (int i = 0; i < 200; ++i)
    {
        const Color c = MathHelper::MakeRandomColour();
        // Converted back to hue, saturation and value, which adds rounding; hence the small slack
        // on the limits below.
        const Vector3 hsv = Color::RGBToHSV(c);
        EXPECT_EQ(c.a, 1.0f);
        EXPECT_LE(hsv.x, 0.8f + 1e-4f);
        EXPECT_GE(hsv.y, 0.5f - 1e-4f);
        EXPECT_LE(hsv.y, 0.8f + 1e-4f);
        EXPECT_GE(hsv.z, 0.8f - 1e-4f);
        // Needs no slack: the value is the largest of the channels, which stops at 1.
        EXPECT_LE(hsv.z, 1.0f);
    }
}

} // namespace
