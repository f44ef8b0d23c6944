/*
 * Rounds, wraps and compares scalars and moves them towards targets. The angle functions use
 * DeltaAngle, itself built on Repeat, to find the short way round, and the moving ones then hand
 * over to their linear counterparts. SmoothDamp keeps its state in the caller's velocity, which
 * must be passed back in on each step.
 */
#include "platform/core/Mathf.h"

namespace Engine
{
namespace
{
int32_t SaturateToInt(float integral)
{
    // 2^31 is exactly representable; anything at or above it does not fit.
    constexpr float LIMIT = 2147483648.0f;
    if (std::isnan(integral))
        return 0;
    // Casting a float outside the integer range is undefined, so such values are pinned to the
    // nearest limit. -2^31 itself fits, hence the strict test below.
    if (integral >= LIMIT)
        return std::numeric_limits<int32_t>::max();
    if (integral < -LIMIT)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(integral);
}
} // namespace

float Mathf::Round(float value)
{
    // nearbyint in the default rounding mode rounds halfway cases to even.
    return std::nearbyint(value);
}

int32_t Mathf::FloorToInt(float value)
{
    return SaturateToInt(std::floor(value));
}

int32_t Mathf::CeilToInt(float value)
{
    return SaturateToInt(std::ceil(value));
}

int32_t Mathf::RoundToInt(float value)
{
    return SaturateToInt(Round(value));
}

bool Mathf::Approximately(float a, float b)
{
    // The tolerance is absolute up to magnitude 1 and relative above it: around 1000 it is about
    // 0.001.
    float scale = Max(1.0f, Max(Abs(a), Abs(b)));
    return Abs(b - a) <= 1e-6f * scale;
}

float Mathf::Repeat(float t, float length)
{
    // Written as a negation so that a NaN length also ends here.
    if (!(length > 0.0f))
        return 0.0f;
    // Floor rounds down for negatives too, so Repeat(-1, 3) gives -1 + 3 = 2.
    float wrapped = t - std::floor(t / length) * length;
    // Rounding can land exactly on length (or a hair outside) for values just below a multiple.
    if (wrapped >= length || wrapped < 0.0f)
        return 0.0f;
    return wrapped;
}

float Mathf::PingPong(float t, float length)
{
    if (!(length > 0.0f))
        return 0.0f;
    float wrapped = Repeat(t, length * 2.0f);
    // With length 3 and t = 4, wrapped is 4 and the result 3 - 1 = 2, on the way back down.
    return length - Abs(wrapped - length);
}

float Mathf::MoveTowards(float current, float target, float maxDelta)
{
    if (Abs(target - current) <= maxDelta)
        return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::DeltaAngle(float current, float target)
{
    float delta = Repeat(target - current, 360.0f);
    // The result lies above -180 and up to 180: from 350 to 10 is 20, from 10 to 350 is 340 - 360
    // = -20.
    if (delta > 180.0f)
        delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t)
{
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta)
{
    float delta = DeltaAngle(current, target);
    // Returns the target as given, not current + delta: from 350 to 10 the end value is 10, not
    // 370.
    if (-maxDelta < delta && delta < maxDelta)
        return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDampDecay(float omega, float deltaTime)
{
    float x = omega * deltaTime;
    // Approximates exp(-x) and stays between 0 and 1 for positive x, so a long step cannot blow
    // up.
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed)
{
    if (!(deltaTime > 0.0f))
        return current;
    smoothTime = Max(MIN_SMOOTH_TIME, smoothTime);
    float omega = 2.0f / smoothTime;
    float decay = SmoothDampDecay(omega, deltaTime);

    float originalTarget = target;
    // Limits speed by pulling the target closer: from 0 to 100 with maxSpeed 10 and smoothTime
    // 0.5, the step aims at 5. The overshoot test still needs the original target.
    float maxChange = Max(0.0f, maxSpeed) * smoothTime;
    float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // Stop at the target rather than overshoot it.
    if ((originalTarget - current > 0.0f) == (output > originalTarget))
    {
        output = originalTarget;
        // Leftover speed would carry the next step past the target.
        velocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                             float maxSpeed)
{
    // The target is restated as its nearest equivalent to current, so going from 350 to 10 heads
    // for 370 and the result may leave 0 to 360.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, deltaTime,
                      maxSpeed);
}

} // namespace Engine
