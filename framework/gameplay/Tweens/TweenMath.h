#pragma once
// The arithmetic shared by the timed tweens: the frame time a step adds, the time fraction, the
// eased interpolation factor, and interpolation that lands exactly on the end value. Nothing
// here returns a non-finite factor, so a tween never writes NaN or infinity into a transform or
// hands it to a callback (given finite start and end values).

#include "framework/gameplay/Tweens/MWEase.h"
#include "platform/core/Color.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Mathf.h"
#include "platform/scene/Time.h"

#include <cmath>

namespace MWGameplay
{

class TweenMath
{
public:
    TweenMath() = delete;

    // The real frame time for unscaled tweens, the scaled one otherwise.
    static float FrameTime(bool unscaledTime)
    {
        return unscaledTime ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime();
    }

    // elapsed / duration, limited to [0, 1] when clamped. A duration of 0 or less counts as
    // complete (1): 0 / 0 would be NaN while a frozen clock adds no time.
    static float TimeFraction(float elapsed, float duration, bool clamp)
    {
        const float fraction = duration > 0.0f ? elapsed / duration : 1.0f;
        return clamp ? Engine::Mathf::Clamp01(fraction) : fraction;
    }

    // The ease function at the fraction. A non-finite result (the circular curves past 1, an
    // exponential overflowing) counts as the end of the curve, 1. No function means linear.
    static float Ease(const MWEase::EaseFunction& ease, float fraction)
    {
        const float eased = ease ? ease(fraction) : fraction;
        return std::isfinite(eased) ? eased : 1.0f;
    }

    // The interpolation factor of one step of a duration tween: the eased time fraction, and
    // with clamp both the fraction and the eased value limited to [0, 1].
    static float StepFactor(const MWEase::EaseFunction& ease, float elapsed, float duration, bool clamp)
    {
        const float eased = Ease(ease, TimeFraction(elapsed, duration, clamp));
        return clamp ? Engine::Mathf::Clamp01(eased) : eased;
    }

    // Unlimited interpolation that gives exactly `to` at t = 1 (a + (b - a) * 1 can miss b by
    // a rounding step).
    static float Lerp(float from, float to, float t) { return t == 1.0f ? to : from + (to - from) * t; }
    static Engine::Vector3 Lerp(const Engine::Vector3& from, const Engine::Vector3& to, float t)
    {
        return t == 1.0f ? to : from + (to - from) * t;
    }
    static Engine::Color Lerp(const Engine::Color& from, const Engine::Color& to, float t)
    {
        return t == 1.0f ? to : Engine::Color::LerpUnclamped(from, to, t);
    }

    static bool IsFinite(const Engine::Vector3& v)
    {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    }
    static bool IsFinite(const Engine::Color& c)
    {
        return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
    }

    // A NaN time can never be reached by elapsed time, so the routine would never end: it
    // counts as 0, with a warning naming the member and the parameter.
    static float CheckedSeconds(float seconds, const char* member, const char* parameter);
};

} // namespace MWGameplay
