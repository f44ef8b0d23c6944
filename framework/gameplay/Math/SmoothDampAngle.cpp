/*
 * Steps the inherited value by one frame along the shorter arc, with m_speed carried over between
 * calls.
 */
#include "framework/gameplay/Math/SmoothDampAngle.h"

#include "platform/core/Mathf.h"
#include "platform/scene/Time.h"

namespace MWGameplay
{

float SmoothDampAngle::SmoothDamp(float target)
{
    m_current =
        Engine::Mathf::SmoothDampAngle(m_current, target, m_speed, m_smoothTime, Engine::Time::DeltaTime());
    return m_current;
}

} // namespace MWGameplay
