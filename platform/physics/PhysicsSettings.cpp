/*
 * Ties each physics setting to the key that names it in authored data, without checking any value
 * or the matrix's row count.
 */
#include "platform/physics/PhysicsSettings.h"

#include "platform/scene/Fields.h"

namespace Engine
{

void PhysicsSettings::Reflect(Fields& fields)
{
    fields.Field("m_gravity", gravity);
    fields.Field("m_layerCollisionMatrix", layerCollisionMatrix);
    fields.Field("m_layerNames", layerNames);
    fields.Field("m_defaultSolverIterations", defaultSolverIterations);
    fields.Field("m_queriesHitTriggers", queriesHitTriggers);
}

} // namespace Engine
