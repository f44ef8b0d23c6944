/*
 * Hands the box's centre and size to the field visitor under their names, and to the collector
 * with the object's local-to-world matrix, so the hole follows the object.
 */
#include "platform/navigation/NavMeshObstacleBox.h"

#include "platform/navigation/NavInputGeometry.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Transform.h"

namespace Engine
{

void NavMeshObstacleBox::Reflect(Fields& fields)
{
    Component::Reflect(fields);
    fields.Field("m_center", m_center);
    fields.Field("m_size", m_size);
}

void NavMeshObstacleBox::Collect(NavInputGeometry& geometry) const
{
    geometry.AddObstacleBox(GetTransform()->LocalToWorldMatrix(), m_center, m_size);
}

} // namespace Engine
