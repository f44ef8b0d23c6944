/*
 * Checks colour interpolation and the conversions between RGB and HSV, with hue, saturation and
 * value each on a 0 to 1 scale. HSV to RGB is tested against fixed colours first; the reverse
 * conversion is then tested by a round trip through it, plus a few exact cases. ColorsNear does
 * the approximate comparisons and prints both colours on failure.
 */
#include "platform/core/Color.h"

#include "tests/platform/core/MathTestSupport.h"

#include <gtest/gtest.h>

using Engine::Color;
using Engine::Vector3;

namespace
{

// Compares channel by channel, alpha included. A NaN channel fails, because its comparison with
// the tolerance is false.
testing::AssertionResult ColorsNear(const Color& actual, const Color& expected)
{
    constexpr float TOLERANCE = 1e-5f;
    if (std::abs(actual.r - expected.r) <= TOLERANCE && std::abs(actual.g - expected.g) <= TOLERANCE &&
        std::abs(actual.b - expected.b) <= TOLERANCE && std::abs(actual.a - expected.a) <= TOLERANCE)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << testing::PrintToString(actual) << " is not " << testing::PrintToString(expected);
}

TEST(MathColorTest, LerpClampsAndLerpUnclampedExtrapolates)
{
    Color from(0.0f, 0.2f, 0.4f, 1.0f);
    Color to(1.0f, 0.6f, 0.0f, 0.0f);
    EXPECT_EQ(Color::Lerp(from, to, -1.0f), from);
    EXPECT_EQ(Color::Lerp(from, to, 2.0f), to);
    EXPECT_TRUE(ColorsNear(Color::Lerp(from, to, 0.5f), Color(0.5f, 0.4f, 0.2f, 0.5f)));
    // At t = 2 each channel is from + 2 * (to - from), so blue is 0.4 - 0.8 = -0.4: results may
    // leave the 0 to 1 range.
    EXPECT_TRUE(ColorsNear(Color::LerpUnclamped(from, to, 2.0f), Color(2.0f, 1.0f, -0.4f, -1.0f)));
    EXPECT_EQ(Color(), Color::CLEAR);
}

TEST(MathColorTest, HsvToRgbCoversTheHueCircle)
{
    struct Case
    {
        float h, s, v;
        Color expected;
    };
    // For (0.75, 0.5, 0.8) the hue times 6 is 4.5, halfway from blue to magenta. Blue is the value
    // 0.8, green is 0.8 * (1 - 0.5) = 0.4 and red lies midway between them at 0.6.
    const Case cases[] = {
        {0.0f, 1.0f, 1.0f, Color::RED},
        {1.0f / 6.0f, 1.0f, 1.0f, Color::YELLOW},
        {1.0f / 3.0f, 1.0f, 1.0f, Color::GREEN},
        {0.5f, 1.0f, 1.0f, Color::CYAN},
        {2.0f / 3.0f, 1.0f, 1.0f, Color::BLUE},
        {5.0f / 6.0f, 1.0f, 1.0f, Color::MAGENTA},
        {1.0f / 12.0f, 1.0f, 1.0f, Color(1.0f, 0.5f, 0.0f)},
        {0.75f, 0.5f, 0.8f, Color(0.6f, 0.4f, 0.8f)},
        {0.3f, 0.0f, 0.5f, Color::GREY},
        {1.0f, 1.0f, 1.0f, Color::RED}, // hue wraps
        {-1.0f / 3.0f, 1.0f, 1.0f, Color::BLUE},
        {0.0f, 2.0f, 1.5f, Color::RED}, // saturation and value are clamped
        {0.4f, 1.0f, 0.0f, Color::BLACK},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "h " << c.h << " s " << c.s << " v " << c.v);
        EXPECT_TRUE(ColorsNear(Color::HSVToRGB(c.h, c.s, c.v), c.expected));
    }
}

TEST(MathColorTest, RgbToHsvInvertsHsvToRgb)
{
    // Some of these have red largest and blue above green, where the raw hue is negative and has
    // to wrap.
    const Color colours[] = {Color(0.2f, 0.4f, 0.6f),
                             Color(0.9f, 0.1f, 0.5f),
                             Color(1.0f, 0.0f, 0.2f),
                             Color(0.3f, 0.8f, 0.3f),
                             Color::RED,
                             Color::MAGENTA};
    for (const Color& colour : colours)
    {
        SCOPED_TRACE(testing::PrintToString(colour));
        Vector3 hsv = Color::RGBToHSV(colour);
        EXPECT_GE(hsv.x, 0.0f);
        // Hue 1 is the same as hue 0, so only 0 may be returned.
        EXPECT_LT(hsv.x, 1.0f);
        EXPECT_TRUE(ColorsNear(Color::HSVToRGB(hsv.x, hsv.y, hsv.z), colour));
    }
    // The raw hue is (0 - 0.2) / 6, and adding 1 brings it into range at about 0.967.
    EXPECT_VEC_NEAR(Color::RGBToHSV(Color(1.0f, 0.0f, 0.2f)), Vector3(1.0f - 0.2f / 6.0f, 1.0f, 1.0f), 1e-6f);
    // Grey has no hue and black has no saturation either; both must read as exactly 0 rather than
    // as the result of 0 / 0.
    EXPECT_VEC_NEAR(Color::RGBToHSV(Color::GREY), Vector3(0.0f, 0.0f, 0.5f), 0.0f);
    EXPECT_VEC_NEAR(Color::RGBToHSV(Color::BLACK), Vector3(0.0f, 0.0f, 0.0f), 0.0f);
}

} // namespace
