/*
 * Turns an explosion's strength and place into a push on one body, with no state kept between
 * calls. Bad input and bodies out of reach leave early with a zero push.
 */
#include "platform/physics/ExplosionForce.h"

#include "platform/core/FiniteCheck.h"

#include <cmath>

namespace Engine
{

Vector3 ExplosionForce::Compute(float force, const Vector3& centre, float radius, float upwardsModifier,
                                const Vector3& bodyPosition)
{
    if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwardsModifier) ||
        !IsFinite(centre) || !IsFinite(bodyPosition) || radius <= 0.0f)
        return Vector3{};
    float distance = glm::length(bodyPosition - centre);
    if (!(distance < radius))
        return Vector3{};
    float falloff = 1.0f - distance / radius;

    // Only the direction uses the lowered origin; the falloff keeps the true centre. Force 100,
    // radius 10, modifier 5 and a body 5 along x give about (35.4, 35.4, 0).
    Vector3 origin = centre - Vector3(0.0f, upwardsModifier, 0.0f);
    Vector3 away = bodyPosition - origin;
    float length = glm::length(away);
    Vector3 direction = length < MIN_DIRECTION_LENGTH ? Vector3(0.0f, 1.0f, 0.0f) : away / length;
    return direction * (force * falloff);
}

} // namespace Engine
