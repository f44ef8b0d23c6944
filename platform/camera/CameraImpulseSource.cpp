/*
 * Turns a source's settings and its current position into a CameraImpulse and hands it to the
 * camera rig. Both generating methods end in the same path, which rejects unusable numbers before
 * the rig sees them. The rig takes the impulse by value, so later changes to the source do not
 * alter a shake already started.
 */
#include "platform/camera/CameraImpulseSource.h"

#include "platform/camera/CameraImpulse.h"
#include "platform/camera/CameraRig.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"

#include <cmath>

namespace Engine
{

void CameraImpulseSource::Reflect(Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_defaultVelocity", m_defaultVelocity);
    fields.Field("m_amplitudeGain", m_amplitudeGain);
    fields.Field("m_decayTime", m_decayTime);
    fields.Field("m_frequency", m_frequency);
    fields.Field("m_dissipationDistance", m_dissipationDistance);
}

void CameraImpulseSource::GenerateImpulse(float strength)
{
    // The amplitude gain is applied in the call below, so it must not be multiplied in here too.
    GenerateImpulseWithVelocity(m_defaultVelocity * strength);
}

void CameraImpulseSource::GenerateImpulseWithVelocity(const Vector3& velocity)
{
    CameraImpulse impulse;
    impulse.origin = GetTransform()->Position();
    impulse.velocity = velocity * m_amplitudeGain;
    impulse.decayTime = m_decayTime;
    impulse.frequency = m_frequency;
    impulse.dissipationDistance = m_dissipationDistance;
    // Checked after the gain is applied, so an overflow in that product is caught as well. The
    // origin is not among the numbers tested.
    const float numbers[] = {impulse.velocity.x, impulse.velocity.y, impulse.velocity.z,
                             impulse.decayTime,  impulse.frequency,  impulse.dissipationDistance};
    for (float number : numbers)
        if (!std::isfinite(number))
        {
            Log::Error("CameraImpulseSource '" + GetGameObject()->Name() +
                       "': the impulse has a non-finite velocity or setting and was not generated");
            return;
        }
    if (!(impulse.decayTime > 0.0f))
        return; // a shake that has already decayed
    CameraRig::Get().AddImpulse(impulse);
}

} // namespace Engine
