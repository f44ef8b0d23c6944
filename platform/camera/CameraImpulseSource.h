#pragma once
// Starts camera shakes at its object's position (a weapon's recoil, an explosion). The shake
// lives on in the camera rig after the call, so a source that is disabled or destroyed right
// after generating does not cut its shake short.

#include "platform/core/MathTypes.h"
#include "platform/scene/Behaviour.h"

namespace Engine
{

class CameraImpulseSource : public Behaviour
{
public:
    void Reflect(Fields& fields) override;

    // A shake along the default velocity, scaled by strength.
    void GenerateImpulse(float strength = 1.0f);
    // A shake whose amplitude per world axis is velocity times the amplitude gain.
    void GenerateImpulseWithVelocity(const Vector3& velocity);

    const Vector3& DefaultVelocity() const { return m_defaultVelocity; }
    void SetDefaultVelocity(const Vector3& velocity) { m_defaultVelocity = velocity; }
    float AmplitudeGain() const { return m_amplitudeGain; }
    void SetAmplitudeGain(float gain) { m_amplitudeGain = gain; }
    float DecayTime() const { return m_decayTime; }
    void SetDecayTime(float seconds) { m_decayTime = seconds; }
    float Frequency() const { return m_frequency; }
    void SetFrequency(float hertz) { m_frequency = hertz; }
    float DissipationDistance() const { return m_dissipationDistance; }
    void SetDissipationDistance(float distance) { m_dissipationDistance = distance; }

private:
    Vector3 m_defaultVelocity{0.0f, -1.0f, 0.0f};
    float m_amplitudeGain = 1.0f;
    float m_decayTime = 0.5f;
    float m_frequency = 15.0f;
    float m_dissipationDistance = 0.0f;
};

} // namespace Engine
