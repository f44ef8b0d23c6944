/*
 * Vector helpers for length, direction, angle and motion toward a target. MoveTowards and
 * ClampMagnitude compare squared lengths and take a square root only when they have to scale.
 * SmoothDamp limits its speed through ClampMagnitude and keeps no state here: the caller passes
 * the same velocity back on each step.
 */
#include "platform/core/Vec2.h"

#include "platform/core/Mathf.h"

namespace Engine
{

float Vec2::Magnitude(const Vector2& v)
{
    return std::sqrt(SqrMagnitude(v));
}

Vector2 Vec2::Normalize(const Vector2& v)
{
    float length = Magnitude(v);
    if (length > Mathf::EPSILON)
        return v / length;
    return ZERO;
}

Vector2 Vec2::Lerp(const Vector2& a, const Vector2& b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vec2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta)
{
    Vector2 toTarget = target - current;
    float distanceSquared = SqrMagnitude(toTarget);
    // The zero test also guards the division below when maxDistanceDelta is negative, which moves
    // away from the target. From (0, 0) to (3, 4), a delta of 1 gives (0.6, 0.8).
    if (distanceSquared == 0.0f ||
        (maxDistanceDelta >= 0.0f && distanceSquared <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget * (maxDistanceDelta / std::sqrt(distanceSquared));
}

float Vec2::Angle(const Vector2& from, const Vector2& to)
{
    return Mathf::Abs(SignedAngle(from, to));
}

float Vec2::SignedAngle(const Vector2& from, const Vector2& to)
{
    // atan2(0, 0) == 0 covers zero vectors. Opposite vectors with a cross product of -0 give
    // -180; report every half turn as +180 so the range stays (-180, 180].
    float angle = std::atan2(Cross(from, to), Dot(from, to)) * Mathf::RAD2DEG;
    return angle <= -180.0f ? 180.0f : angle;
}

Vector2 Vec2::Reflect(const Vector2& direction, const Vector2& normal)
{
    // Mirrors only for a unit normal: (1, -1) on (0, 1) has dot product -1 and gives (1, 1).
    return direction - 2.0f * Dot(normal, direction) * normal;
}

Vector2 Vec2::ClampMagnitude(const Vector2& v, float maxLength)
{
    maxLength = Mathf::Max(0.0f, maxLength);
    float lengthSquared = SqrMagnitude(v);
    // A zero vector leaves here, so the division never sees a zero length.
    if (lengthSquared <= maxLength * maxLength)
        return v;
    return v * (maxLength / std::sqrt(lengthSquared));
}

Vector2 Vec2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime,
                         float deltaTime, float maxSpeed)
{
    // Written as a negation so that a NaN deltaTime returns here too.
    if (!(deltaTime > 0.0f))
        return current;
    smoothTime = Mathf::Max(Mathf::MIN_SMOOTH_TIME, smoothTime);
    float omega = 2.0f / smoothTime;
    float decay = Mathf::SmoothDampDecay(omega, deltaTime);

    // Limits the lag, and so the speed: maxSpeed 10 with smoothTime 0.5 lets the spring see at
    // most 5 units. An infinite maxSpeed limits nothing.
    Vector2 change = ClampMagnitude(current - target, Mathf::Max(0.0f, maxSpeed) * smoothTime);
    Vector2 limitedTarget = current - change;

    Vector2 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector2 output = limitedTarget + (change + temp) * decay;

    // Stop at the target rather than overshoot it.
    if (Dot(target - current, output - target) > 0.0f)
    {
        output = target;
        // A kept velocity would carry the next step past the target.
        velocity = ZERO;
    }
    return output;
}

} // namespace Engine
