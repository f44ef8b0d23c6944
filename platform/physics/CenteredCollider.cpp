/*
 * Stores the shape's centre offset and reports a change only when a finite, different value
 * arrives, whether from code or from loading.
 */
#include "platform/physics/CenteredCollider.h"

#include "platform/core/Log.h"
#include "platform/core/FiniteCheck.h"
#include "platform/scene/Fields.h"

namespace Engine
{

void CenteredCollider::Reflect(Fields& fields)
{
    Collider::Reflect(fields);
    Vector3 center = m_center;
    fields.Field("m_center", center);
    // Only when reading, through the setter, so a non-finite loaded centre keeps the old one.
    if (fields.IsReading())
        SetCenter(center);
}

void CenteredCollider::SetCenter(const Vector3& center)
{
    if (!IsFinite(center))
    {
        Log::Error(Describe() + ": m_center must be finite; the change was refused");
        return;
    }
    if (center == m_center)
        return;
    m_center = center;
    ShapeChanged();
}

} // namespace Engine
