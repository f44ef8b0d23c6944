/*
 * Turns the pointer's distance from a press point that stays put into an output, sent only when it
 * differs from the last.
 */
#include "framework/gameplay/Input/MWOffsetControl.h"

#include "platform/core/Mathf.h"
#include "platform/scene/Fields.h"

namespace MWGameplay
{

void MWOffsetControl::Reflect(Engine::Fields& fields)
{
    MWControlBase::Reflect(fields);
    fields.Field("m_settings", m_settings);
}

void MWOffsetControl::UpdateControl(const Engine::Vector3& mousePosition, float screenWidth)
{
    if (!m_mouseDown || !(screenWidth > Engine::Mathf::EPSILON))
        return;
    const Engine::Vector3 offset = (mousePosition - m_pressPosition) / screenWidth;
    // Doubling converts screen widths to half widths: 54 pixels on a 1080 wide screen are 0.05
    // widths, so 0.1 is compared with deadZoneMin.
    const bool inDeadZone = 2.0f * glm::length(offset) <= m_settings.deadZoneMin;
    const Engine::Vector2 output = inDeadZone ? Engine::Vector2(0.0f) : Engine::Vector2(offset.x, offset.y);
    if (TakeOutput(output, m_settings.outputScale))
        SendControlChanged(m_scaledOutput);
}

} // namespace MWGameplay
