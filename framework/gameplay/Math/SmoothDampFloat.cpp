#include "framework/gameplay/Math/SmoothDampFloat.h"

#include "platform/core/Mathf.h"
#include "platform/scene/Time.h"

#include <cmath>

namespace MWGameplay
{

SmoothDampFloat::SmoothDampFloat(float startValue, float smoothTime) : m_current(startValue)
{
    SetSmoothTime(smoothTime);
}

float SmoothDampFloat::SmoothDamp(float target)
{
    m_current =
        Engine::Mathf::SmoothDamp(m_current, target, m_speed, m_smoothTime, Engine::Time::DeltaTime());
    return m_current;
}

void SmoothDampFloat::SetSmoothTime(float smoothTime)
{
    // The spring's rate is 2 / smoothTime: a NaN here would poison every later value.
    m_smoothTime = std::isfinite(smoothTime) && smoothTime > 0.0f ? smoothTime : 0.0f;
}

} // namespace MWGameplay
