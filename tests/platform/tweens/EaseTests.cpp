// The tween library's easing curves: fixed ends, limited time, and the shape of each curve at
// points where a mistake in its formula shows.

#include "platform/tweens/Ease.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{

// A curve added to the enum has to be listed here by hand, or the test of the ends skips it.
constexpr Ease ALL_EASES[] = {
    Ease::LINEAR,       Ease::IN_QUAD, Ease::OUT_QUAD, Ease::IN_OUT_QUAD, Ease::IN_CUBIC, Ease::OUT_CUBIC,
    Ease::IN_OUT_CUBIC, Ease::IN_SINE, Ease::OUT_SINE, Ease::IN_OUT_SINE, Ease::OUT_BACK, Ease::OUT_BOUNCE,
};

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndLimitsTime)
{
    for (Ease ease : ALL_EASES)
    {
        // The assertions are the same for every curve, so the trace names the failing one by its
        // enum number.
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_NEAR(Easing::Evaluate(ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Easing::Evaluate(ease, 1.0f), 1.0f, 1e-6f);
        // Time is held to the range 0 to 1: -0.5 counts as 0 and 3 as 1.
        EXPECT_NEAR(Easing::Evaluate(ease, -0.5f), 0.0f, 1e-6f);
        EXPECT_NEAR(Easing::Evaluate(ease, 3.0f), 1.0f, 1e-6f);
    }
}

TEST(EaseTest, CurvesHaveTheirShape)
{
    struct Case
    {
        Ease ease;
        float t;
        float expected;
    };
    // Out curves mirror in curves: 0.5 squared is 0.25, so out quad gives 1 - 0.25 = 0.75. In-out
    // curves fit half of each: 2 * 0.25 * 0.25 = 0.125 at a quarter, and 1 - 0.125 = 0.875 at
    // three quarters.
    const Case cases[] = {
        {Ease::LINEAR, 0.3f, 0.3f},
        {Ease::IN_QUAD, 0.5f, 0.25f},
        {Ease::OUT_QUAD, 0.5f, 0.75f},
        {Ease::IN_OUT_QUAD, 0.25f, 0.125f},
        {Ease::IN_OUT_QUAD, 0.75f, 0.875f},
        {Ease::IN_CUBIC, 0.5f, 0.125f},
        {Ease::OUT_CUBIC, 0.5f, 0.875f},
        {Ease::IN_OUT_CUBIC, 0.25f, 0.0625f},
        {Ease::IN_OUT_CUBIC, 0.75f, 0.9375f},
        {Ease::IN_SINE, 0.5f, 0.29289322f},
        {Ease::OUT_SINE, 0.5f, 0.70710677f},
        {Ease::IN_OUT_SINE, 0.25f, 0.14644662f},
        {Ease::OUT_BACK, 0.5f, 1.0876975f},     // overshoots on the way
        {Ease::OUT_BOUNCE, 1.0f / 2.75f, 1.0f}, // first touch-down
        {Ease::OUT_BOUNCE, 0.5f, 0.765625f},
        {Ease::OUT_BOUNCE, 0.9f, 0.988125f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

} // namespace
