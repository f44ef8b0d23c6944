// The point smoother moves along the line to the target, reaching the same point after one
// second at any frame rate, and stops at the target instead of passing it.

#include "support/TestWorld.h"

#include "framework/gameplay/Math/SmoothDampVector3.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Time.h"

#include <gtest/gtest.h>

namespace
{
using Engine::Vector3;
using MWGameplay::SmoothDampVector3;

class SmoothDampVector3Test : public Squad::Testing::TestWorld
{
};

TEST_F(SmoothDampVector3Test, OneSecondOfAStepEndsAtTheSamePointAt30_60And144Fps)
{
    // The per-frame integration trails the exact spring by about 0.05 % of the step at 30 fps;
    // 0.03 is 0.2 % of this 15-unit step.
    constexpr float TOLERANCE = 0.03f;
    constexpr float FRACTION_AFTER_ONE_SECOND = 0.908422f; // exact spring, smooth time 0.5 s
    const Vector3 start(1.0f, 2.0f, 3.0f);
    const Vector3 target(1.0f + 9.0f, 2.0f, 3.0f - 12.0f);
    const Vector3 expected = start + (target - start) * FRACTION_AFTER_ONE_SECOND;
    for (int fps : {30, 60, 144})
    {
        SmoothDampVector3 smoother(start, 0.5f);
        for (int frame = 0; frame < fps; ++frame)
        {
            Frame(1.0 / fps);
            smoother.SmoothDamp(target);
        }
        EXPECT_LT(Engine::Vec3::Distance(smoother.CurrentValue(), expected), TOLERANCE) << fps << " fps";
    }
}

TEST_F(SmoothDampVector3Test, StopsAtTheTargetAndHoldsWithoutTime)
{
    SmoothDampVector3 smoother(Vector3(0.0f), 0.1f);
    for (int frame = 0; frame < 120; ++frame)
    {
        Frame(1.0 / 60);
        const Vector3 value = smoother.SmoothDamp(Vector3(4.0f, 0.0f, 0.0f));
        EXPECT_LE(value.x, 4.0f);
    }
    EXPECT_LT(Engine::Vec3::Distance(smoother.CurrentValue(), Vector3(4.0f, 0.0f, 0.0f)), 1e-3f);

    Engine::Time::SetTimeScale(0.0f);
    Frame(1.0 / 60);
    const Vector3 held = smoother.SmoothDamp(Vector3(-4.0f, 0.0f, 0.0f));
    EXPECT_EQ(held, smoother.CurrentValue());
    EXPECT_LT(Engine::Vec3::Distance(held, Vector3(4.0f, 0.0f, 0.0f)), 1e-3f);
}

} // namespace
