#pragma once
// A point that follows a moving target with a critically damped spring along the line to it:
// each SmoothDamp call advances it by one frame of scaled time, reaching a still target in about
// m_smoothTime seconds without overshooting, independently of the frame rate
// (up to the small error of stepping the spring once per frame). At a time scale of 0 it holds.

#include "platform/core/MathTypes.h"

namespace MWGameplay
{

class SmoothDampVector3
{
public:
    // A negative or non-finite smooth time counts as 0 (the target is followed almost at once).
    SmoothDampVector3(const Engine::Vector3& startValue, float smoothTime);

    // Advances the point one frame toward target and returns it.
    Engine::Vector3 SmoothDamp(const Engine::Vector3& target);

    const Engine::Vector3& CurrentValue() const { return m_current; }
    void SetSmoothTime(float smoothTime);

private:
    Engine::Vector3 m_speed{0.0f}; // the current velocity, per second
    Engine::Vector3 m_current{0.0f};
    float m_smoothTime = 0.0f;
};

} // namespace MWGameplay
