// The float smoother follows a step target to the same point after one second whatever the frame
// rate, holds while time is frozen, and survives degenerate smooth times.

#include "support/TestWorld.h"

#include "framework/gameplay/Math/SmoothDampFloat.h"
#include "platform/scene/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using MWGameplay::SmoothDampFloat;

class SmoothDampFloatTest : public Squad::Testing::TestWorld
{
};

// Where an exact critically damped spring starting at rest is after t seconds of a step of
// `step` units: step * (1 - (1 + wt) e^(-wt)) with w = 2 / smoothTime.
float ExactSpring(float step, float smoothTime, float t)
{
    const float wt = 2.0f / smoothTime * t;
    return step * (1.0f - (1.0f + wt) * std::exp(-wt));
}

TEST_F(SmoothDampFloatTest, OneSecondOfAStepEndsAtTheSamePointAt30_60And144Fps)
{
    // The engine's spring integrates once per frame with a cubic stand-in for e^(-w dt), so it
    // drifts from the exact spring by an amount that shrinks with dt: at 30 fps it is about
    // 0.005 behind over this 10-unit step. 0.02 (0.2 % of the step) covers that and float
    // rounding; a smoother that moved a fixed fraction per frame would miss by whole units.
    constexpr float TOLERANCE = 0.02f;
    const float expected = ExactSpring(10.0f, 0.5f, 1.0f);
    for (int fps : {30, 60, 144})
    {
        SmoothDampFloat smoother(0.0f, 0.5f);
        for (int frame = 0; frame < fps; ++frame)
        {
            Frame(1.0 / fps);
            smoother.SmoothDamp(10.0f);
        }
        EXPECT_NEAR(smoother.CurrentValue(), expected, TOLERANCE) << fps << " fps";
    }
}

TEST_F(SmoothDampFloatTest, HoldsWhileTimeIsFrozenAndNeverOvershoots)
{
    SmoothDampFloat smoother(0.0f, 0.2f);
    Engine::Time::SetTimeScale(0.0f);
    Frame(1.0 / 60);
    EXPECT_EQ(smoother.SmoothDamp(5.0f), 0.0f);
    EXPECT_EQ(smoother.SmoothDamp(0.0f), 0.0f) << "at the target with no time passing: no 0/0";
    Engine::Time::SetTimeScale(1.0f);
    float previous = 0.0f;
    for (int frame = 0; frame < 120; ++frame)
    {
        Frame(1.0 / 60);
        const float value = smoother.SmoothDamp(5.0f);
        EXPECT_GE(value, previous);
        EXPECT_LE(value, 5.0f);
        previous = value;
    }
    EXPECT_NEAR(previous, 5.0f, 1e-3f);
}

TEST_F(SmoothDampFloatTest, DegenerateSmoothTimesFollowAtOnceWithoutNaN)
{
    for (float smoothTime :
         {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        SmoothDampFloat smoother(0.0f, 1.0f);
        smoother.SetSmoothTime(smoothTime);
        Frame(1.0 / 60);
        EXPECT_NEAR(smoother.SmoothDamp(3.0f), 3.0f, 1e-3f) << smoothTime;
    }
}

} // namespace
