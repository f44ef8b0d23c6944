// The angle smoother turns the shorter way round, continuously (not wrapped), and like the float
// smoother reaches the same angle after one second at any frame rate.

#include "support/TestWorld.h"

#include "framework/gameplay/Math/SmoothDampAngle.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using MWGameplay::SmoothDampAngle;

class SmoothDampAngleTest : public Squad::Testing::TestWorld
{
};

TEST_F(SmoothDampAngleTest, TurnsTheShortWayRoundAtAnyFrameRate)
{
    // As for the float smoother, the per-frame integration trails the exact spring by about
    // 0.05 % of the turn at 30 fps; 0.04 degrees is 0.2 % of these 20-degree turns.
    constexpr float TOLERANCE = 0.04f;
    constexpr float FRACTION_AFTER_ONE_SECOND = 0.908422f; // exact spring, smooth time 0.5 s
    struct Case
    {
        float start, target, expected;
    };
    const Case cases[] = {
        {350.0f, 10.0f, 350.0f + 20.0f * FRACTION_AFTER_ONE_SECOND},
        {10.0f, 350.0f, 10.0f - 20.0f * FRACTION_AFTER_ONE_SECOND},
        {-170.0f, 170.0f, -170.0f - 20.0f * FRACTION_AFTER_ONE_SECOND},
    };
    for (const Case& c : cases)
        for (int fps : {30, 60, 144})
        {
            // Through the base class: the angle form is the one that runs.
            std::unique_ptr<MWGameplay::SmoothDampFloat> smoother =
                std::make_unique<SmoothDampAngle>(c.start, 0.5f);
            for (int frame = 0; frame < fps; ++frame)
            {
                Frame(1.0 / fps);
                smoother->SmoothDamp(c.target);
            }
            EXPECT_NEAR(smoother->CurrentValue(), c.expected, TOLERANCE)
                << c.start << " to " << c.target << " at " << fps << " fps";
        }
}

} // namespace
