#pragma once
// Makes the camera brain on the same object feel camera shakes: the brain adds Offset() to the
// pose it shows. Without a brain on its object a listener does nothing.

#include "platform/core/MathTypes.h"
#include "platform/scene/Behaviour.h"

namespace Engine
{

class CameraImpulseListener : public Behaviour
{
public:
    void Reflect(Fields& fields) override;

    float Gain() const { return m_gain; }
    void SetGain(float gain) { m_gain = gain; }

    // The sum of every shake in flight as felt at position, times the gain.
    Vector3 OffsetAt(const Vector3& position) const;

private:
    float m_gain = 1.0f;
};

} // namespace Engine
