/*
 * Scales the rig's summed shakes by this listener's gain.
 */
#include "platform/camera/CameraImpulseListener.h"

#include "platform/camera/CameraRig.h"
#include "platform/scene/Fields.h"

#include <cmath>

namespace Engine
{

void CameraImpulseListener::Reflect(Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_gain", m_gain);
}

Vector3 CameraImpulseListener::OffsetAt(const Vector3& position) const
{
    // A NaN or infinite gain counts as no shake, so it cannot spoil the camera position.
    if (!std::isfinite(m_gain))
        return Vector3{0.0f};
    return CameraRig::Get().ImpulseOffsetAt(position) * m_gain;
}

} // namespace Engine
