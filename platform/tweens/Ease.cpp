/*
 * Shapes tween progress: Evaluate limits the time fraction and picks a formula, and the two longer
 * curves have helpers that rely on that limit.
 */
#include "platform/tweens/Ease.h"

#include "platform/core/Mathf.h"

#include <cmath>

namespace Engine
{

namespace
{

// Four parabolas that meet at 1, because N equals D * D: at t = 2 / D the second gives 0.25 +
// 0.75. The added constants are the low points between bounces.
float OutBounce(float t)
{
    constexpr float N = 7.5625f;
    constexpr float D = 2.75f;
    if (t < 1.0f / D)
        return N * t * t;
    if (t < 2.0f / D)
    {
        t -= 1.5f / D;
        return N * t * t + 0.75f;
    }
    if (t < 2.5f / D)
    {
        t -= 2.25f / D;
        return N * t * t + 0.9375f;
    }
    t -= 2.625f / D;
    return N * t * t + 0.984375f;
}

float OutBack(float t)
{
    // Sets how far the curve passes 1: it peaks near 1.1 at t = 0.58.
    constexpr float OVERSHOOT = 1.70158f;
    const float u = t - 1.0f;
    return 1.0f + (OVERSHOOT + 1.0f) * u * u * u + OVERSHOOT * u * u;
}

} // namespace

float Easing::Evaluate(Ease ease, float t)
{
    t = Mathf::Clamp01(t);
    const float u = 1.0f - t;
    switch (ease)
    {
    case Ease::LINEAR:
        return t;
    case Ease::IN_QUAD:
        return t * t;
    case Ease::OUT_QUAD:
        return 1.0f - u * u;
    case Ease::IN_OUT_QUAD:
        // Both halves give 0.5 at t = 0.5, so the switch doesn't jump.
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
    case Ease::IN_CUBIC:
        return t * t * t;
    case Ease::OUT_CUBIC:
        return 1.0f - u * u * u;
    case Ease::IN_OUT_CUBIC:
        return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    case Ease::IN_SINE:
        return 1.0f - std::cos(t * Mathf::PI * 0.5f);
    case Ease::OUT_SINE:
        return std::sin(t * Mathf::PI * 0.5f);
    case Ease::IN_OUT_SINE:
        return 0.5f * (1.0f - std::cos(t * Mathf::PI));
    case Ease::OUT_BACK:
        return OutBack(t);
    case Ease::OUT_BOUNCE:
        return OutBounce(t);
    }
    // A value outside the enum runs linearly.
    return t;
}

} // namespace Engine
