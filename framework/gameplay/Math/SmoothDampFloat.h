#pragma once
// A value that follows a moving target with a critically damped spring: each SmoothDamp call
// advances it by one frame of scaled time, reaching a still target in about m_smoothTime
// seconds without overshooting. The result depends on elapsed time, not on the frame rate (up to
// the small error of stepping the spring once per frame). At a time scale of 0 the value holds.

namespace MWGameplay
{

class SmoothDampFloat
{
public:
    // A negative or non-finite smooth time counts as 0 (the target is followed almost at once).
    SmoothDampFloat(float startValue, float smoothTime);
    virtual ~SmoothDampFloat() = default;

    // Advances the value one frame toward target and returns it.
    virtual float SmoothDamp(float target);

    float CurrentValue() const { return m_current; }
    void SetSmoothTime(float smoothTime);

protected:
    float m_speed = 0.0f; // the current rate of change, per second
    float m_current = 0.0f;
    float m_smoothTime = 0.0f;
};

} // namespace MWGameplay
