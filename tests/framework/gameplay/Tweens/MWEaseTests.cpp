/*
 * Checks easing functions against known values, both by calling them directly and by way of
 * GetEase, which turns a curve type or an animation curve into a callable. A table row ties one
 * function to its enumerator, the enumerator's number and the results expected at the shared
 * sample points, and the parameterised tests run over every row. The remaining tests cover what
 * the table leaves out: exact end points, inputs outside 0 to 1, unknown types, an absent curve,
 * and a curve destroyed before its function is called.
 */
#include "framework/gameplay/Tweens/MWEase.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

namespace
{

using MWGameplay::MWEase;
using Type = MWEase::Type;
using EaseFn = float (*)(float);

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
// Float32 evaluation against double-precision references; a wrong term or constant is off by
// far more than this.
constexpr float EASE_TOLERANCE = 1e-5f;

constexpr std::array<float, 9> POINTS = {0.0f, 0.1f, 0.25f, 0.4f, 0.5f, 0.6f, 0.75f, 0.95f, 1.0f};

struct CurveRow
{
    // Also becomes the suffix of the generated test name, so it has to be unique and made of
    // letters, digits or underscores.
    const char* name;
    EaseFn function;
    Type type;
    // The enumerator's number written out by hand, so that inserting or reordering enumerators
    // fails the test instead of passing unnoticed.
    int32_t typeValue;
    std::array<float, POINTS.size()> expected;
};

// Expected values are the closed forms evaluated in double precision with c1 = 1.70158,
// c2 = c1 * 1.525, c3 = c1 + 1, c4 = 2pi/3, c5 = 2pi/4.5, N = 7.5625, D = 2.75, at POINTS.
const CurveRow CURVES[] = {
    {"Linear", &MWEase::Linear, Type::LINEAR, 0, {0.0f, 0.1f, 0.25f, 0.4f, 0.5f, 0.6f, 0.75f, 0.95f, 1.0f}},
    {"EaseInSine",
     &MWEase::EaseInSine,
     Type::IN_SINE,
     1,
     {0.0f, 0.0123116594f, 0.0761204675f, 0.190983006f, 0.292893219f, 0.412214748f, 0.617316568f,
      0.921540904f, 1.0f}},
    {"EaseOutSine",
     &MWEase::EaseOutSine,
     Type::OUT_SINE,
     2,
     {0.0f, 0.156434465f, 0.382683432f, 0.587785252f, 0.707106781f, 0.809016994f, 0.923879533f, 0.996917334f,
      1.0f}},
    {"EaseInOutSine",
     &MWEase::EaseInOutSine,
     Type::IN_OUT_SINE,
     3,
     {0.0f, 0.0244717419f, 0.146446609f, 0.345491503f, 0.5f, 0.654508497f, 0.853553391f, 0.99384417f, 1.0f}},
    {"EaseInBack",
     &MWEase::EaseInBack,
     Type::IN_BACK,
     4,
     {0.0f, -0.01431422f, -0.0641365625f, -0.09935168f, -0.0876975f, -0.02902752f, 0.182590312f, 0.780591202f,
      1.0f}},
    {"EaseOutBack",
     &MWEase::EaseOutBack,
     Type::OUT_BACK,
     5,
     {0.0f, 0.40882798f, 0.817409688f, 1.02902752f, 1.0876975f, 1.09935168f, 1.06413656f, 1.00391625f, 1.0f}},
    {"EaseInOutBack",
     &MWEase::EaseInOutBack,
     Type::IN_OUT_BACK,
     6,
     {0.0f, -0.037518552f, -0.0996818437f, 0.089925792f, 0.5f, 0.910074208f, 1.09968184f, 1.01117709f, 1.0f}},
    {"EaseInQuad",
     &MWEase::EaseInQuad,
     Type::IN_QUAD,
     7,
     {0.0f, 0.01f, 0.0625f, 0.16f, 0.25f, 0.36f, 0.5625f, 0.9025f, 1.0f}},
    {"EaseOutQuad",
     &MWEase::EaseOutQuad,
     Type::OUT_QUAD,
     8,
     {0.0f, 0.19f, 0.4375f, 0.64f, 0.75f, 0.84f, 0.9375f, 0.9975f, 1.0f}},
    {"EaseInOutQuad",
     &MWEase::EaseInOutQuad,
     Type::IN_OUT_QUAD,
     9,
     {0.0f, 0.02f, 0.125f, 0.32f, 0.5f, 0.68f, 0.875f, 0.995f, 1.0f}},
    {"EaseInCubic",
     &MWEase::EaseInCubic,
     Type::IN_CUBIC,
     10,
     {0.0f, 0.001f, 0.015625f, 0.064f, 0.125f, 0.216f, 0.421875f, 0.857375f, 1.0f}},
    {"EaseOutCubic",
     &MWEase::EaseOutCubic,
     Type::OUT_CUBIC,
     11,
     {0.0f, 0.271f, 0.578125f, 0.784f, 0.875f, 0.936f, 0.984375f, 0.999875f, 1.0f}},
    {"EaseInOutCubic",
     &MWEase::EaseInOutCubic,
     Type::IN_OUT_CUBIC,
     12,
     {0.0f, 0.004f, 0.0625f, 0.256f, 0.5f, 0.744f, 0.9375f, 0.9995f, 1.0f}},
    {"EaseInQuart",
     &MWEase::EaseInQuart,
     Type::IN_QUART,
     13,
     {0.0f, 0.0001f, 0.00390625f, 0.0256f, 0.0625f, 0.1296f, 0.31640625f, 0.81450625f, 1.0f}},
    {"EaseOutQuart",
     &MWEase::EaseOutQuart,
     Type::OUT_QUART,
     14,
     {0.0f, 0.3439f, 0.68359375f, 0.8704f, 0.9375f, 0.9744f, 0.99609375f, 0.99999375f, 1.0f}},
    {"EaseInOutQuart",
     &MWEase::EaseInOutQuart,
     Type::IN_OUT_QUART,
     15,
     {0.0f, 0.0008f, 0.03125f, 0.2048f, 0.5f, 0.7952f, 0.96875f, 0.99995f, 1.0f}},
    {"EaseInQuint",
     &MWEase::EaseInQuint,
     Type::IN_QUINT,
     16,
     {0.0f, 0.00001f, 0.0009765625f, 0.01024f, 0.03125f, 0.07776f, 0.237304688f, 0.773780937f, 1.0f}},
    {"EaseOutQuint",
     &MWEase::EaseOutQuint,
     Type::OUT_QUINT,
     17,
     {0.0f, 0.40951f, 0.762695312f, 0.92224f, 0.96875f, 0.98976f, 0.999023438f, 0.999999688f, 1.0f}},
    {"EaseInOutQuint",
     &MWEase::EaseInOutQuint,
     Type::IN_OUT_QUINT,
     18,
     {0.0f, 0.00016f, 0.015625f, 0.16384f, 0.5f, 0.83616f, 0.984375f, 0.999995f, 1.0f}},
    {"EaseInExpo",
     &MWEase::EaseInExpo,
     Type::IN_EXPO,
     19,
     {0.0f, 0.001953125f, 0.00552427173f, 0.015625f, 0.03125f, 0.0625f, 0.176776695f, 0.707106781f, 1.0f}},
    {"EaseOutExpo",
     &MWEase::EaseOutExpo,
     Type::OUT_EXPO,
     20,
     {0.0f, 0.5f, 0.823223305f, 0.9375f, 0.96875f, 0.984375f, 0.994475728f, 0.998618932f, 1.0f}},
    {"EaseInOutExpo",
     &MWEase::EaseInOutExpo,
     Type::IN_OUT_EXPO,
     21,
     {0.0f, 0.001953125f, 0.015625f, 0.125f, 0.5f, 0.875f, 0.984375f, 0.999023438f, 1.0f}},
    {"EaseInCirc",
     &MWEase::EaseInCirc,
     Type::IN_CIRC,
     22,
     {0.0f, 0.00501256289f, 0.0317541634f, 0.083484861f, 0.133974596f, 0.2f, 0.338562172f, 0.6877501f, 1.0f}},
    {"EaseOutCirc",
     &MWEase::EaseOutCirc,
     Type::OUT_CIRC,
     23,
     {0.0f, 0.435889894f, 0.661437828f, 0.8f, 0.866025404f, 0.916515139f, 0.968245837f, 0.998749218f, 1.0f}},
    {"EaseInOutCirc",
     &MWEase::EaseInOutCirc,
     Type::IN_OUT_CIRC,
     24,
     {0.0f, 0.0101020514f, 0.0669872981f, 0.2f, 0.5f, 0.8f, 0.933012702f, 0.997493719f, 1.0f}},
    {"EaseInElastic",
     &MWEase::EaseInElastic,
     Type::IN_ELASTIC,
     25,
     {0.0f, 0.001953125f, -0.00552427173f, 0.015625f, -0.015625f, -0.03125f, 0.0883883476f, 0.353553391f,
      1.0f}},
    {"EaseOutElastic",
     &MWEase::EaseOutElastic,
     Type::OUT_ELASTIC,
     26,
     {0.0f, 1.25f, 0.911611652f, 1.03125f, 1.015625f, 0.984375f, 1.00552427f, 0.999309466f, 1.0f}},
    {"EaseInOutElastic",
     &MWEase::EaseInOutElastic,
     Type::IN_OUT_ELASTIC,
     27,
     {0.0f, 0.000339156597f, 0.0119694444f, -0.117461578f, 0.5f, 1.11746158f, 0.988030556f, 0.999023438f,
      1.0f}},
    {"EaseInBounce",
     &MWEase::EaseInBounce,
     Type::IN_BOUNCE,
     28,
     {0.0f, 0.011875f, 0.02734375f, 0.2275f, 0.234375f, 0.09f, 0.52734375f, 0.98109375f, 1.0f}},
    {"EaseOutBounce",
     &MWEase::EaseOutBounce,
     Type::OUT_BOUNCE,
     29,
     {0.0f, 0.075625f, 0.47265625f, 0.91f, 0.765625f, 0.7725f, 0.97265625f, 0.98453125f, 1.0f}},
    {"EaseInOutBounce",
     &MWEase::EaseInOutBounce,
     Type::IN_OUT_BOUNCE,
     30,
     {0.0f, 0.03f, 0.1171875f, 0.34875f, 0.5f, 0.65125f, 0.8828125f, 0.9940625f, 1.0f}},
};

// Names the row in failure messages instead of dumping its bytes.
void PrintTo(const CurveRow& row, std::ostream* out)
{
    *out << row.name;
}

class MWEaseCurveTest : public testing::TestWithParam<CurveRow>
{
};

// Evaluates each row twice, through the function pointer and through the callable GetEase returns
// for the type. If the first passes and the second fails, the formula is right and the type is
// mapped to another curve. For EaseInQuad both have to give 0.16 at 0.4.
TEST_P(MWEaseCurveTest, MatchesClosedFormDirectlyAndThroughGetEase)
{
    const CurveRow& row = GetParam();
    EXPECT_EQ(static_cast<int32_t>(row.type), row.typeValue);
    const MWEase::EaseFunction resolved = MWEase::GetEase(row.type);
    // An empty callable must not be invoked, so the test stops here for this row instead of going
    // on to the loop.
    ASSERT_TRUE(resolved);
    for (size_t i = 0; i < POINTS.size(); ++i)
    {
        // Adds the sample point to any failure inside the loop, since the expectations themselves
        // print just the values.
        SCOPED_TRACE("x = " + std::to_string(POINTS[i]));
        EXPECT_NEAR(row.function(POINTS[i]), row.expected[i], EASE_TOLERANCE);
        EXPECT_NEAR(resolved(POINTS[i]), row.expected[i], EASE_TOLERANCE);
    }
}

// Looks at the two ends again with a bound ten times tighter than EASE_TOLERANCE, since an error
// there would show as a jump where a tween starts or stops.
TEST_P(MWEaseCurveTest, MapsZeroToZeroAndOneToOne)
{
    const CurveRow& row = GetParam();
    // Within float rounding: the sine, back, circular and bounce forms reach their endpoints
    // through cancelling terms, which fused multiply-add may leave a rounding step off.
    EXPECT_NEAR(row.function(0.0f), 0.0f, 1e-6f);
    // EaseInBack is one such case: at 1 it is 2.70158 - 1.70158, a difference of two rounded
    // constants.
    EXPECT_NEAR(row.function(1.0f), 1.0f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(AllCurves, MWEaseCurveTest, testing::ValuesIn(CURVES),
                         [](const testing::TestParamInfo<CurveRow>& info) { return info.param.name; });

// These six need their ends handled apart from the formula. The power of two never reaches zero:
// 2^(10x - 10) is 2^-10 at x = 0, about 0.00098, and 1 - 2^(-10x) stops the same distance short of
// 1. The comparison is therefore exact; a tolerance could hide a remainder.
TEST(MWEaseTest, ExponentialAndElasticFormsPinTheirEndpointsExactly)
{
    const EaseFn pinned[] = {&MWEase::EaseInExpo,    &MWEase::EaseOutExpo,    &MWEase::EaseInOutExpo,
                             &MWEase::EaseInElastic, &MWEase::EaseOutElastic, &MWEase::EaseInOutElastic};
    for (EaseFn function : pinned)
    {
        EXPECT_EQ(function(0.0f), 0.0f);
        EXPECT_EQ(function(1.0f), 1.0f);
    }
}

// A type without a curve of its own still yields a callable that returns its input. The values
// tried are the one past NONE, a negative one and one far out of range, next to LINEAR, which
// shares the result.
TEST(MWEaseTest, NoneAndValuesOutsideTheEnumerationGiveTheIdentity)
{
    EXPECT_EQ(static_cast<int32_t>(Type::NONE), 31);
    const Type types[] = {Type::LINEAR, Type::NONE, static_cast<Type>(32), static_cast<Type>(-1),
                          static_cast<Type>(1000)};
    for (Type type : types)
    {
        SCOPED_TRACE("type = " + std::to_string(static_cast<int32_t>(type)));
        const MWEase::EaseFunction ease = MWEase::GetEase(type);
        ASSERT_TRUE(ease);
        // Two of the inputs lie outside 0 to 1, so an identity that clamped would fail as well.
        // The comparison is exact because the input has to come back without any arithmetic
        // rounding.
        for (float x : {-0.5f, 0.3f, 1.7f})
        {
            EXPECT_EQ(ease(x), x);
        }
    }
}

// Nothing clamps the fraction: polynomial forms extrapolate, circular forms have no real value
// once the square root's argument goes negative.
TEST(MWEaseTest, InputsOutsideZeroToOneAreNotClamped)
{
    struct Case
    {
        const char* name;
        EaseFn function;
        float x;
        float expected; // NaN: the result must be NaN
    };
    // Some results traced through the formulas: EaseInSine(2) = 1 - cos(pi) = 2; EaseOutQuad(2) =
    // 1 - (1 - 2)^2 = 0; EaseInBack(2) = 2.70158 * 8 - 1.70158 * 4 = 14.80632; EaseOutExpo(-1) = 1
    // - 2^10 = -1023. EaseInOutCirc(1.2) is still real, as its root is taken of 1 - (-0.4)^2 =
    // 0.84, while at 2 the argument is 1 - 4 = -3.
    const Case cases[] = {
        {"Linear", &MWEase::Linear, -2.0f, -2.0f},
        {"EaseInSine", &MWEase::EaseInSine, 2.0f, 2.0f},
        {"EaseInQuad", &MWEase::EaseInQuad, 2.0f, 4.0f},
        {"EaseInQuad", &MWEase::EaseInQuad, -1.0f, 1.0f},
        {"EaseOutQuad", &MWEase::EaseOutQuad, 2.0f, 0.0f},
        {"EaseInCubic", &MWEase::EaseInCubic, -1.0f, -1.0f},
        {"EaseInOutCubic", &MWEase::EaseInOutCubic, 1.5f, 1.5f},
        {"EaseInBack", &MWEase::EaseInBack, 2.0f, 14.80632f},
        {"EaseInExpo", &MWEase::EaseInExpo, 2.0f, 1024.0f},
        {"EaseOutExpo", &MWEase::EaseOutExpo, -1.0f, -1023.0f},
        {"EaseInCirc", &MWEase::EaseInCirc, -1.0f, 1.0f},
        {"EaseInCirc", &MWEase::EaseInCirc, 1.5f, NaN},
        {"EaseOutCirc", &MWEase::EaseOutCirc, -0.5f, NaN},
        {"EaseOutCirc", &MWEase::EaseOutCirc, 2.5f, NaN},
        {"EaseInOutCirc", &MWEase::EaseInOutCirc, 1.2f, 0.958257569f},
        {"EaseInOutCirc", &MWEase::EaseInOutCirc, 2.0f, NaN},
        {"EaseInOutCirc", &MWEase::EaseInOutCirc, -1.0f, NaN},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + "(" + std::to_string(c.x) + ")");
        const float actual = c.function(c.x);
        // NaN compares unequal to everything, itself included, so EXPECT_NEAR could never pass for
        // these rows and they need their own check.
        if (std::isnan(c.expected))
        {
            EXPECT_TRUE(std::isnan(actual)) << actual;
        }
        else
        {
            // Wider than EASE_TOLERANCE because results reach 1024 in size, where neighbouring
            // floats are already about 6e-5 apart or more.
            EXPECT_NEAR(actual, c.expected, 1e-4f);
        }
    }
}

TEST(MWEaseTest, NamedConstants)
{
    EXPECT_EQ(MWEase::IN_BACK_C1, 1.70158f);
    EXPECT_EQ(MWEase::IN_BACK_C3, 2.70158f);
    EXPECT_EQ(MWEase::OUT_BACK_C1, 1.70158f);
    EXPECT_EQ(MWEase::OUT_BACK_C3, 2.70158f);
    EXPECT_EQ(MWEase::IN_OUT_BACK_C1, 1.70158f);
    // This one is a product, 1.70158 * 1.525, and may differ in the last bits depending on how it
    // was computed, so it is compared within a few float steps; the others are plain literals and
    // must match exactly.
    EXPECT_FLOAT_EQ(MWEase::IN_OUT_BACK_C2, 1.70158f * 1.525f);
    EXPECT_EQ(MWEase::OUT_BOUNCE_N1, 7.5625f);
    EXPECT_EQ(MWEase::OUT_BOUNCE_D1, 2.75f);
}

TEST(MWEaseTest, AbsentCurveGivesTheIdentity)
{
    // The cast gives the null a curve pointer type, which selects the overload taking a curve.
    const MWEase::EaseFunction ease = MWEase::GetEase(static_cast<const Engine::AnimationCurve*>(nullptr));
    ASSERT_TRUE(ease);
    for (float x : {-1.0f, 0.3f, 2.0f})
    {
        EXPECT_EQ(ease(x), x);
    }
}

// The curve is read on its own time axis: x = 1.5 is inside a curve that runs from 0 to 2, and
// beyond the keys the curve's own hold applies, not a clamp of x to [0, 1].
TEST(MWEaseTest, CurveIsEvaluatedOnItsOwnTimeAxis)
{
    // A straight line of slope 2 with keys at times 0 and 2. Inside the keys 0.5 gives 1 and 1.5
    // gives 3, where a clamp to 1 would give 2. Times -1 and 3 lie beyond the keys and give the
    // end values 0 and 4.
    const Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
    const MWEase::EaseFunction ease = MWEase::GetEase(curve);
    ASSERT_TRUE(ease);
    EXPECT_FLOAT_EQ(ease(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(ease(1.5f), 3.0f);
    EXPECT_FLOAT_EQ(ease(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(ease(3.0f), 4.0f);
}

TEST(MWEaseTest, CurveFunctionOutlivesTheCurve)
{
    auto curve =
        std::make_unique<Engine::AnimationCurve>(Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f));
    const MWEase::EaseFunction ease = MWEase::GetEase(curve.get());
    // The curve is destroyed before the first call, so the returned function must not read through
    // the pointer it was made from; it has to hold the curve data itself.
    curve.reset();
    // With numbers: 3 * 0.0625 - 2 * 0.015625 = 0.1875 - 0.03125. A straight line would give 0.25,
    // so this also shows that the curve's shape was kept.
    EXPECT_FLOAT_EQ(ease(0.25f), 0.15625f); // 3s^2 - 2s^3 at s = 0.25
    EXPECT_FLOAT_EQ(ease(1.0f), 1.0f);
}

} // namespace
