#pragma once
// Scalar math in the engine's shape. Angles are degrees except for the trigonometric functions,
// which take and return radians. Every function returns a finite value for finite input: square
// roots of negatives give 0, inverse sines and cosines clamp their input, and divisions by a
// zero length or duration are guarded.

#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine
{

class Mathf
{
public:
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float DEG2RAD = PI / 180.0f;
    static constexpr float RAD2DEG = 180.0f / PI;
    // Lengths below this have no direction: normalising such a vector gives zero.
    static constexpr float EPSILON = 1e-5f;

    static constexpr float Abs(float value) { return value < 0.0f ? -value : value; }
    // Saturates: the most negative int32 gives the largest positive one.
    static constexpr int32_t Abs(int32_t value)
    {
        if (value >= 0)
            return value;
        return value == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -value;
    }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
    static constexpr int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
    // 1 for zero and positive values, -1 for negative ones.
    // a + b, stopping at the ends of the range instead of wrapping.
    static constexpr int32_t SaturatingAdd(int32_t a, int32_t b)
    {
        const int64_t sum = static_cast<int64_t>(a) + b;
        return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<int32_t>(sum);
    }
    static constexpr int64_t SaturatingAdd(int64_t a, int64_t b)
    {
        if (b > 0 && a > INT64_MAX - b)
            return INT64_MAX;
        if (b < 0 && a < INT64_MIN - b)
            return INT64_MIN;
        return a + b;
    }

    static constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

    static constexpr float Clamp(float value, float min, float max)
    {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int32_t Clamp(int32_t value, int32_t min, int32_t max)
    {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, limited to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value)
    {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }

    static float Sqrt(float value) { return value > 0.0f ? std::sqrt(value) : 0.0f; }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    static float Asin(float value) { return std::asin(Clamp(value, -1.0f, 1.0f)); }
    static float Acos(float value) { return std::acos(Clamp(value, -1.0f, 1.0f)); }
    static float Atan(float value) { return std::atan(value); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    static float Floor(float value) { return std::floor(value); }
    static float Ceil(float value) { return std::ceil(value); }
    // Halfway cases go to the even neighbour: Round(2.5) == 2, Round(3.5) == 4.
    static float Round(float value);
    // The integer conversions saturate at the int32 range; NaN gives 0.
    static int32_t FloorToInt(float value);
    static int32_t CeilToInt(float value);
    static int32_t RoundToInt(float value);

    // True when a and b differ by no more than a millionth of the larger magnitude (or of 1 near
    // zero), which absorbs the rounding of a few float operations.
    static bool Approximately(float a, float b);

    // t wrapped into [0, length); 0 when length <= 0.
    static float Repeat(float t, float length);
    // t bounced back and forth over [0, length]; 0 when length <= 0.
    static float PingPong(float t, float length);

    // current moved toward target by at most maxDelta, never past it.
    static float MoveTowards(float current, float target, float maxDelta);

    // The shortest signed difference from current to target in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
    // Lerp along the shortest way round; the result is not wrapped into [0, 360).
    static float LerpAngle(float a, float b, float t);
    static float MoveTowardsAngle(float current, float target, float maxDelta);

    // A critically damped spring toward target that reaches it in about smoothTime seconds and
    // does not overshoot. velocity is the caller's state between calls. deltaTime <= 0 leaves
    // both value and velocity unchanged; smoothTime is taken as at least 1e-4.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                            float maxSpeed = std::numeric_limits<float>::infinity());
    // SmoothDamp toward the nearest equivalent of target; the result is not wrapped.
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float deltaTime, float maxSpeed = std::numeric_limits<float>::infinity());

    // Shared by the vector versions: the smallest smoothTime the springs accept, and the decay
    // factor e^(-omega * deltaTime) approximated as the engine does.
    static constexpr float MIN_SMOOTH_TIME = 1e-4f;
    static float SmoothDampDecay(float omega, float deltaTime);
};

} // namespace Engine
