#include "framework/gameplay/Math/SmoothDampVector3.h"

#include "platform/core/Vec3.h"
#include "platform/scene/Time.h"

#include <cmath>

namespace MWGameplay
{

SmoothDampVector3::SmoothDampVector3(const Engine::Vector3& startValue, float smoothTime)
    : m_current(startValue)
{
    SetSmoothTime(smoothTime);
}

Engine::Vector3 SmoothDampVector3::SmoothDamp(const Engine::Vector3& target)
{
    m_current = Engine::Vec3::SmoothDamp(m_current, target, m_speed, m_smoothTime, Engine::Time::DeltaTime());
    return m_current;
}

void SmoothDampVector3::SetSmoothTime(float smoothTime)
{
    // The spring's rate is 2 / smoothTime: a NaN here would poison every later value.
    m_smoothTime = std::isfinite(smoothTime) && smoothTime > 0.0f ? smoothTime : 0.0f;
}

} // namespace MWGameplay
