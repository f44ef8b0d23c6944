#pragma once
// Helpers on Vector2 (the XY plane; angles in degrees, positive from +X toward +Y). Arithmetic
// and comparison come from GLM. Zero-length vectors are guarded: nothing returns NaN for finite
// input.

#include "platform/core/MathTypes.h"

#include <limits>

namespace Engine
{

class Vec2
{
public:
    static constexpr Vector2 ZERO{0.0f, 0.0f};
    static constexpr Vector2 ONE{1.0f, 1.0f};
    static constexpr Vector2 RIGHT{1.0f, 0.0f};
    static constexpr Vector2 LEFT{-1.0f, 0.0f};
    static constexpr Vector2 UP{0.0f, 1.0f};
    static constexpr Vector2 DOWN{0.0f, -1.0f};

    static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    // The z component of the 3D cross product: positive when b lies counter-clockwise of a.
    static float Cross(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }
    static float SqrMagnitude(const Vector2& v) { return Dot(v, v); }
    static float Magnitude(const Vector2& v);
    static float Distance(const Vector2& a, const Vector2& b) { return Magnitude(b - a); }
    // The unit vector along v, or zero when v is shorter than Mathf::EPSILON.
    static Vector2 Normalize(const Vector2& v);
    static Vector2 Scale(const Vector2& a, const Vector2& b) { return a * b; }
    // v turned 90 degrees counter-clockwise.
    static Vector2 Perpendicular(const Vector2& v) { return Vector2(-v.y, v.x); }

    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
    static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);

    // Unsigned angle in degrees, in [0, 180]; 0 when either vector is zero.
    static float Angle(const Vector2& from, const Vector2& to);
    // Positive when to is counter-clockwise of from, in (-180, 180].
    static float SignedAngle(const Vector2& from, const Vector2& to);

    static Vector2 Reflect(const Vector2& direction, const Vector2& normal);
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);

    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity,
                              float smoothTime, float deltaTime,
                              float maxSpeed = std::numeric_limits<float>::infinity());
};

} // namespace Engine
