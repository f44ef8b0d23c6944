/*
 * Supplies the easing curves and the lookup that turns an enum value or an animation curve into a
 * callable. TweenMath::Ease calls the result with a time fraction and turns a non-finite value
 * into 1. The closed forms keep no state, so they can be called in any order. Apart from the sine,
 * the in-out forms change branch at x = 0.5, where both branches give 0.5; a change to one branch
 * must keep that join.
 */
#include "framework/gameplay/Tweens/MWEase.h"

#include <cmath>
#include <numbers>

namespace MWGameplay
{

namespace
{

constexpr float PI = std::numbers::pi_v<float>;
// The elastic curves multiply x by 10 before this factor, so one sine period spans 3 / 10 = 0.3 of
// x. ELASTIC_C5 goes with 20x, giving 4.5 / 20 = 0.225.
constexpr float ELASTIC_C4 = (2.0f * PI) / 3.0f;
constexpr float ELASTIC_C5 = (2.0f * PI) / 4.5f;

float Pow2(float x)
{
    return x * x;
}

float Pow3(float x)
{
    return x * x * x;
}

float Pow4(float x)
{
    return Pow2(Pow2(x));
}

float Pow5(float x)
{
    return Pow4(x) * x;
}

// 2 raised to a float exponent, in float.
float Exp2(float exponent)
{
    return std::exp2(exponent);
}

} // namespace

MWEase::EaseFunction MWEase::GetEase(Type type)
{
    switch (type)
    {
    case Type::IN_SINE:
        return EaseInSine;
    case Type::OUT_SINE:
        return EaseOutSine;
    case Type::IN_OUT_SINE:
        return EaseInOutSine;
    case Type::IN_BACK:
        return EaseInBack;
    case Type::OUT_BACK:
        return EaseOutBack;
    case Type::IN_OUT_BACK:
        return EaseInOutBack;
    case Type::IN_QUAD:
        return EaseInQuad;
    case Type::OUT_QUAD:
        return EaseOutQuad;
    case Type::IN_OUT_QUAD:
        return EaseInOutQuad;
    case Type::IN_CUBIC:
        return EaseInCubic;
    case Type::OUT_CUBIC:
        return EaseOutCubic;
    case Type::IN_OUT_CUBIC:
        return EaseInOutCubic;
    case Type::IN_QUART:
        return EaseInQuart;
    case Type::OUT_QUART:
        return EaseOutQuart;
    case Type::IN_OUT_QUART:
        return EaseInOutQuart;
    case Type::IN_QUINT:
        return EaseInQuint;
    case Type::OUT_QUINT:
        return EaseOutQuint;
    case Type::IN_OUT_QUINT:
        return EaseInOutQuint;
    case Type::IN_EXPO:
        return EaseInExpo;
    case Type::OUT_EXPO:
        return EaseOutExpo;
    case Type::IN_OUT_EXPO:
        return EaseInOutExpo;
    case Type::IN_CIRC:
        return EaseInCirc;
    case Type::OUT_CIRC:
        return EaseOutCirc;
    case Type::IN_OUT_CIRC:
        return EaseInOutCirc;
    case Type::IN_ELASTIC:
        return EaseInElastic;
    case Type::OUT_ELASTIC:
        return EaseOutElastic;
    case Type::IN_OUT_ELASTIC:
        return EaseInOutElastic;
    case Type::IN_BOUNCE:
        return EaseInBounce;
    case Type::OUT_BOUNCE:
        return EaseOutBounce;
    case Type::IN_OUT_BOUNCE:
        return EaseInOutBounce;
    case Type::LINEAR:
    case Type::NONE:
    default:
        return Linear;
    }
}

MWEase::EaseFunction MWEase::GetEase(const Engine::AnimationCurve* curve)
{
    if (curve == nullptr)
    {
        return Linear;
    }
    return [copy = *curve](float x) { return copy.Evaluate(x); };
}

float MWEase::Linear(float x)
{
    return x;
}

float MWEase::EaseInSine(float x)
{
    return 1.0f - std::cos(x * PI / 2.0f);
}

float MWEase::EaseOutSine(float x)
{
    return std::sin(x * PI / 2.0f);
}

float MWEase::EaseInOutSine(float x)
{
    return -(std::cos(PI * x) - 1.0f) / 2.0f;
}

float MWEase::EaseInBack(float x)
{
    // C3 is C1 + 1, which makes the value at x = 1 equal 1. The result is negative until x = C1 /
    // C3, about 0.63.
    return IN_BACK_C3 * Pow3(x) - IN_BACK_C1 * Pow2(x);
}

float MWEase::EaseOutBack(float x)
{
    // Equals 1 - EaseInBack(1 - x) as long as the in and out constants match, so it runs above 1
    // from about x = 0.37 until the end.
    return 1.0f + OUT_BACK_C3 * Pow3(x - 1.0f) + OUT_BACK_C1 * Pow2(x - 1.0f);
}

float MWEase::EaseInOutBack(float x)
{
    constexpr float c2 = IN_OUT_BACK_C2;
    if (x < 0.5f)
    {
        return Pow2(2.0f * x) * ((c2 + 1.0f) * 2.0f * x - c2) / 2.0f;
    }
    return (Pow2(2.0f * x - 2.0f) * ((c2 + 1.0f) * (2.0f * x - 2.0f) + c2) + 2.0f) / 2.0f;
}

float MWEase::EaseInQuad(float x)
{
    return Pow2(x);
}

float MWEase::EaseOutQuad(float x)
{
    return 1.0f - Pow2(1.0f - x);
}

float MWEase::EaseInOutQuad(float x)
{
    // The factor 2 makes the first half reach 2 * 0.25 = 0.5 at the join. The higher powers need
    // 4, 8 and 16 for the same reason.
    return x < 0.5f ? 2.0f * Pow2(x) : 1.0f - Pow2(2.0f - 2.0f * x) / 2.0f;
}

float MWEase::EaseInCubic(float x)
{
    return Pow3(x);
}

float MWEase::EaseOutCubic(float x)
{
    return 1.0f - Pow3(1.0f - x);
}

float MWEase::EaseInOutCubic(float x)
{
    return x < 0.5f ? 4.0f * Pow3(x) : 1.0f - Pow3(2.0f - 2.0f * x) / 2.0f;
}

float MWEase::EaseInQuart(float x)
{
    return Pow4(x);
}

float MWEase::EaseOutQuart(float x)
{
    return 1.0f - Pow4(1.0f - x);
}

float MWEase::EaseInOutQuart(float x)
{
    return x < 0.5f ? 8.0f * Pow4(x) : 1.0f - Pow4(2.0f - 2.0f * x) / 2.0f;
}

float MWEase::EaseInQuint(float x)
{
    return Pow5(x);
}

float MWEase::EaseOutQuint(float x)
{
    return 1.0f - Pow5(1.0f - x);
}

float MWEase::EaseInOutQuint(float x)
{
    return x < 0.5f ? 16.0f * Pow5(x) : 1.0f - Pow5(2.0f - 2.0f * x) / 2.0f;
}

// The exponential and elastic forms pin the endpoints with exact comparisons, since their
// closed forms only approach 0 or 1 there.
float MWEase::EaseInExpo(float x)
{
    // Only the start needs pinning: the formula gives 2^-10, about 0.001, at x = 0, but exactly
    // 2^0 = 1 at x = 1.
    return x == 0.0f ? 0.0f : Exp2(10.0f * x - 10.0f);
}

float MWEase::EaseOutExpo(float x)
{
    return x == 1.0f ? 1.0f : 1.0f - Exp2(-10.0f * x);
}

float MWEase::EaseInOutExpo(float x)
{
    if (x == 0.0f || x == 1.0f)
    {
        return x;
    }
    return x < 0.5f ? Exp2(20.0f * x - 10.0f) / 2.0f : (2.0f - Exp2(10.0f - 20.0f * x)) / 2.0f;
}

float MWEase::EaseInCirc(float x)
{
    return 1.0f - std::sqrt(1.0f - Pow2(x));
}

float MWEase::EaseOutCirc(float x)
{
    return std::sqrt(1.0f - Pow2(x - 1.0f));
}

float MWEase::EaseInOutCirc(float x)
{
    if (x < 0.5f)
    {
        return (1.0f - std::sqrt(1.0f - Pow2(2.0f * x))) / 2.0f;
    }
    return (std::sqrt(1.0f - Pow2(2.0f - 2.0f * x)) + 1.0f) / 2.0f;
}

float MWEase::EaseInElastic(float x)
{
    if (x == 0.0f || x == 1.0f)
    {
        return x;
    }
    // The 10.75 offset sets the phase: at x = 1 the angle is -0.75 * ELASTIC_C4, or -pi/2, so the
    // negated sine peaks at 1 as the envelope reaches full size.
    return -Exp2(10.0f * x - 10.0f) * std::sin((10.0f * x - 10.75f) * ELASTIC_C4);
}

float MWEase::EaseOutElastic(float x)
{
    if (x == 0.0f || x == 1.0f)
    {
        return x;
    }
    return Exp2(-10.0f * x) * std::sin((10.0f * x - 0.75f) * ELASTIC_C4) + 1.0f;
}

float MWEase::EaseInOutElastic(float x)
{
    if (x == 0.0f || x == 1.0f)
    {
        return x;
    }
    // Both halves share this wave. At x = 0.5 the angle is -1.125 * ELASTIC_C5 = -pi/2, so the
    // wave is -1 and each branch gives 0.5.
    const float wave = std::sin((20.0f * x - 11.125f) * ELASTIC_C5);
    if (x < 0.5f)
    {
        return -(Exp2(20.0f * x - 10.0f) * wave) / 2.0f;
    }
    return Exp2(10.0f - 20.0f * x) * wave / 2.0f + 1.0f;
}

float MWEase::EaseInBounce(float x)
{
    return 1.0f - EaseOutBounce(1.0f - x);
}

float MWEase::EaseOutBounce(float x)
{
    // n is d squared, so the first arc is (d * x)^2 and reaches 1 at x = 1 / d. Each later arc is
    // the same parabola moved to a new low point, with an offset that brings it back to 1 at both
    // its ends: at x = 2 / d the second gives 0.25 + 0.75. Changing one constant alone breaks
    // these joins.
    constexpr float n = OUT_BOUNCE_N1;
    constexpr float d = OUT_BOUNCE_D1;
    if (x < 1.0f / d)
    {
        return n * x * x;
    }
    if (x < 2.0f / d)
    {
        return n * Pow2(x - 1.5f / d) + 0.75f;
    }
    // The third threshold is the double 2.5 / 2.75. Its float rounding lies just above it, so
    // the double keeps the boundary where the closed form puts it.
    if (static_cast<double>(x) < 2.5 / 2.75)
    {
        return n * Pow2(x - 2.25f / d) + 0.9375f;
    }
    return n * Pow2(x - 2.625f / d) + 0.984375f;
}

float MWEase::EaseInOutBounce(float x)
{
    if (x < 0.5f)
    {
        // The first half is the out bounce reversed and flipped at half size: x = 0 gives (1 - 1)
        // / 2 = 0.
        return (1.0f - EaseOutBounce(1.0f - 2.0f * x)) / 2.0f;
    }
    return (1.0f + EaseOutBounce(2.0f * x - 1.0f)) / 2.0f;
}

} // namespace MWGameplay
