/*
 * Vector helpers in which lengths derive from SqrMagnitude and short inputs are caught before a
 * division. Lerp and Slerp limit t, then hand over to their unclamped forms. No state is kept
 * between calls: SmoothDamp's velocity belongs to the caller, who passes the same variable back
 * each step.
 */
#include "platform/core/Vec3.h"

#include "platform/core/Mathf.h"

namespace Engine
{
float Vec3::Magnitude(const Vector3& v)
{
    return std::sqrt(SqrMagnitude(v));
}

Vector3 Vec3::Normalize(const Vector3& v)
{
    float length = Magnitude(v);
    if (length > Mathf::EPSILON)
        return v / length;
    return ZERO;
}

Vector3 Vec3::AnyPerpendicular(const Vector3& v)
{
    Vector3 unit = Normalize(v);
    if (unit == ZERO)
        return ZERO;
    // Crossing with the axis least aligned with v keeps the result well away from zero.
    Vector3 axis = Mathf::Abs(unit.x) < 0.5f ? RIGHT : UP;
    return Normalize(Cross(unit, axis));
}

Vector3 Vec3::Lerp(const Vector3& a, const Vector3& b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vec3::Slerp(const Vector3& a, const Vector3& b, float t)
{
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vec3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t)
{
    float lengthA = Magnitude(a);
    float lengthB = Magnitude(b);
    // A vector this short has no usable direction to turn, so the blend falls back to a straight
    // line.
    if (lengthA <= Mathf::EPSILON || lengthB <= Mathf::EPSILON)
        return LerpUnclamped(a, b, t);

    Vector3 unitA = a / lengthA;
    Vector3 unitB = b / lengthB;
    float length = Mathf::LerpUnclamped(lengthA, lengthB, t);
    Vector3 axis = Cross(unitA, unitB);
    float sine = Magnitude(axis);
    float cosine = Dot(unitA, unitB);
    // A near-zero sine means parallel or opposite directions, where the cross product gives no
    // axis; the sign of the cosine tells the two apart.
    if (sine <= Mathf::EPSILON)
    {
        if (cosine > 0.0f)
            return unitA * length;
        // Opposite directions: every great circle joins them; take any.
        axis = AnyPerpendicular(unitA);
    }
    else
    {
        // The cross product of two unit vectors has length sine, so this yields the unit axis
        // angleAxis needs.
        axis /= sine;
    }
    // For a = (2, 0, 0), b = (0, 4, 0), t = 0.5: length is 3 and the angle 45 degrees, giving
    // about (2.12, 2.12, 0).
    float angle = std::atan2(sine, cosine) * t;
    return (glm::angleAxis(angle, axis) * unitA) * length;
}

Vector3 Vec3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta)
{
    Vector3 toTarget = target - current;
    float distanceSquared = SqrMagnitude(toTarget);
    // The zero test prevents a division by zero below. A negative step must skip the squared
    // comparison, which would lose its sign; it moves current away from target instead.
    if (distanceSquared == 0.0f ||
        (maxDistanceDelta >= 0.0f && distanceSquared <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget * (maxDistanceDelta / std::sqrt(distanceSquared));
}

float Vec3::Angle(const Vector3& from, const Vector3& to)
{
    // atan2 keeps full precision near 0 and 180 degrees, where acos of the dot product does not,
    // and needs no normalisation (zero vectors give atan2(0, 0) == 0).
    return std::atan2(Magnitude(Cross(from, to)), Dot(from, to)) * Mathf::RAD2DEG;
}

float Vec3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis)
{
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vec3::Project(const Vector3& v, const Vector3& onNormal)
{
    float normalSquared = SqrMagnitude(onNormal);
    if (normalSquared <= Mathf::EPSILON * Mathf::EPSILON)
        return ZERO;
    // Dividing by the squared length lets onNormal have any length: v = (3, 4, 0) on (0, 2, 0)
    // gives 8 / 4 = 2, hence (0, 4, 0).
    return onNormal * (Dot(v, onNormal) / normalSquared);
}

Vector3 Vec3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal)
{
    return v - Project(v, planeNormal);
}

Vector3 Vec3::Reflect(const Vector3& direction, const Vector3& normal)
{
    return direction - 2.0f * Dot(normal, direction) * normal;
}

Vector3 Vec3::ClampMagnitude(const Vector3& v, float maxLength)
{
    maxLength = Mathf::Max(0.0f, maxLength);
    float lengthSquared = SqrMagnitude(v);
    // Zero vectors also leave here, so the square root below is never a zero divisor.
    if (lengthSquared <= maxLength * maxLength)
        return v;
    return v * (maxLength / std::sqrt(lengthSquared));
}

Vector3 Vec3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                         float deltaTime, float maxSpeed)
{
    // Written as a negation so that a NaN step returns too; velocity stays untouched.
    if (!(deltaTime > 0.0f))
        return current;
    smoothTime = Mathf::Max(Mathf::MIN_SMOOTH_TIME, smoothTime);
    float omega = 2.0f / smoothTime;
    float decay = Mathf::SmoothDampDecay(omega, deltaTime);

    // Speed is limited by shortening the gap: maxSpeed 10 with smoothTime 0.5 lets the spring see
    // at most 5 units.
    Vector3 change = ClampMagnitude(current - target, Mathf::Max(0.0f, maxSpeed) * smoothTime);
    Vector3 limitedTarget = current - change;

    Vector3 temp = (velocity + omega * change) * deltaTime;
    // temp must be computed first, since it needs the velocity from before this update.
    velocity = (velocity - omega * temp) * decay;
    Vector3 output = limitedTarget + (change + temp) * decay;

    // Stop at the target rather than overshoot it.
    if (Dot(target - current, output - target) > 0.0f)
    {
        // The velocity is dropped as well, or the next call would carry on past the target.
        output = target;
        velocity = ZERO;
    }
    return output;
}

} // namespace Engine
