/*
 * Computes how far one shake displaces a camera, as a sine per axis scaled by decay over time and
 * by distance.
 */
#include "platform/camera/CameraImpulse.h"

#include "platform/core/Mathf.h"
#include "platform/core/Vec3.h"

#include <cmath>

namespace Engine
{

float CameraImpulse::Envelope() const
{
    // This test also keeps a zero decayTime out of the division below.
    if (Finished())
        return 0.0f;
    // Halfway through the decay, 0.25 s of 0.5 s, remaining is 0.5 and the envelope 0.25.
    float remaining = 1.0f - elapsed / decayTime;
    return remaining * remaining; // eases out: the shake dies away rather than stopping
}

Vector3 CameraImpulse::OffsetAt(const Vector3& listenerPosition) const
{
    float strength = Envelope();
    // Linear falloff: 5 units away with a dissipationDistance of 20 leaves 0.75 of the strength.
    if (dissipationDistance > 0.0f)
        strength *= Mathf::Max(0.0f, 1.0f - Vec3::Distance(origin, listenerPosition) / dissipationDistance);
    if (strength <= 0.0f)
        return Vector3{0.0f};
    float angle = 2.0f * Mathf::PI * frequency * elapsed;
    return strength * Vector3(velocity.x * std::sin(angle + phases.x),
                              velocity.y * std::sin(angle + phases.y),
                              velocity.z * std::sin(angle + phases.z));
}

} // namespace Engine
