#include "platform/physics/PhysicsSettings.h"

#include "platform/scene/Fields.h"

namespace Engine
{

void PhysicsSettings::Reflect(Fields& fields)
{
    fields.Field("m_gravity", m_gravity);
    fields.Field("m_layerCollisionMatrix", m_layerCollisionMatrix);
    fields.Field("m_layerNames", m_layerNames);
    fields.Field("m_defaultSolverIterations", m_defaultSolverIterations);
    fields.Field("m_queriesHitTriggers", m_queriesHitTriggers);
}

} // namespace Engine
