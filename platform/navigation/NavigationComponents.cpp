/*
 * Enters four navigation component types in the component registry, each under a string equal to
 * its class name. The surface and the agent go in through RegisterSingle, the geometry and the
 * obstacle box through Register.
 */
#include "platform/navigation/NavigationComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavMeshObstacleBox.h"
#include "platform/navigation/NavMeshSurface.h"

namespace Engine
{

void RegisterNavigationComponents()
{
    ComponentRegistry::RegisterSingle<NavMeshSurface>("NavMeshSurface");
    ComponentRegistry::Register<NavMeshGeometry>("NavMeshGeometry");
    ComponentRegistry::Register<NavMeshObstacleBox>("NavMeshObstacleBox");
    ComponentRegistry::RegisterSingle<NavMeshAgent>("NavMeshAgent");
}

} // namespace Engine
