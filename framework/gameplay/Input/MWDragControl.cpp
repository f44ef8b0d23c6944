#include "framework/gameplay/Input/MWDragControl.h"

#include "platform/core/Mathf.h"
#include "platform/scene/Fields.h"

namespace MWGameplay
{

void MWDragControl::Reflect(Engine::Fields& fields)
{
    MWControlBase::Reflect(fields);
    fields.Field("m_settings", m_settings);
}

void MWDragControl::UpdateControl(const Engine::Vector3& mousePosition, float screenWidth)
{
    // Without a screen width there is no unit to measure in; the movement is taken up once
    // there is one.
    if (!m_mouseDown || !(screenWidth > Engine::Mathf::EPSILON))
        return;
    const Engine::Vector3 moved = (mousePosition - m_pressPosition) / screenWidth;
    m_pressPosition = mousePosition;
    const Engine::Vector2 output(moved.x, moved.y);
    if (TakeOutput(output, m_settings.outputScale))
        SendControlChanged(m_scaledOutput);
}

} // namespace MWGameplay
