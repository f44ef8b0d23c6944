/*
 * Loads the lens and limits it on reading, because Reflect fills m_lens without passing through
 * SetLens.
 */
#include "platform/camera/CameraLensState.h"

#include "platform/scene/Fields.h"

namespace Engine
{

void CameraLensState::Reflect(Fields& fields)
{
    Component::Reflect(fields);
    fields.Field("m_lens", m_lens);
    if (fields.IsReading())
        m_lens = m_lens.Sanitized();
}

} // namespace Engine
