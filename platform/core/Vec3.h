#pragma once
// Helpers on Vector3 in the engine's conventions (left-handed, Y up, Z forward; angles in
// degrees). Arithmetic, comparison and q * v come from GLM. Nothing here returns NaN for finite
// input: zero-length and parallel vectors are guarded.

#include "platform/core/MathTypes.h"

#include <limits>

namespace Engine
{

class Vec3
{
public:
    static constexpr Vector3 ZERO{0.0f, 0.0f, 0.0f};
    static constexpr Vector3 ONE{1.0f, 1.0f, 1.0f};
    static constexpr Vector3 RIGHT{1.0f, 0.0f, 0.0f};
    static constexpr Vector3 LEFT{-1.0f, 0.0f, 0.0f};
    static constexpr Vector3 UP{0.0f, 1.0f, 0.0f};
    static constexpr Vector3 DOWN{0.0f, -1.0f, 0.0f};
    static constexpr Vector3 FORWARD{0.0f, 0.0f, 1.0f};
    static constexpr Vector3 BACK{0.0f, 0.0f, -1.0f};

    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }
    static float SqrMagnitude(const Vector3& v) { return Dot(v, v); }
    static float Magnitude(const Vector3& v);
    static float Distance(const Vector3& a, const Vector3& b) { return Magnitude(b - a); }
    // The unit vector along v, or zero when v is shorter than Mathf::EPSILON.
    static Vector3 Normalize(const Vector3& v);
    // Some unit vector at right angles to v (zero for a zero v), for turns whose axis is
    // otherwise undefined, such as a half turn between opposite directions.
    static Vector3 AnyPerpendicular(const Vector3& v);
    // Component-wise product.
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return a * b; }

    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    // Turns a toward b on the great circle while blending their lengths; t limited to [0, 1].
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    // current moved toward target by at most maxDistanceDelta, never past it.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);

    // Unsigned angle in degrees, in [0, 180]; 0 when either vector is zero.
    static float Angle(const Vector3& from, const Vector3& to);
    // Angle with the sign of the turn about axis: SignedAngle(FORWARD, RIGHT, UP) == +90.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

    // The part of v along onNormal (zero for a zero normal), and the part in the plane.
    static Vector3 Project(const Vector3& v, const Vector3& onNormal);
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
    // direction mirrored off the plane with the given unit normal.
    static Vector3 Reflect(const Vector3& direction, const Vector3& normal);
    // v shortened to at most maxLength (a negative limit counts as 0).
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);

    // Mathf::SmoothDamp for vectors: one spring along the line to the target.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                              float smoothTime, float deltaTime,
                              float maxSpeed = std::numeric_limits<float>::infinity());
};

} // namespace Engine
