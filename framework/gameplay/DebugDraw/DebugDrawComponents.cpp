/*
 * Binds each debug drawing component type to the string that identifies it in scene files. The
 * strings are independent of the C++ names, so a class can be renamed freely, but changing a
 * string breaks the scenes that use it.
 */
#include "framework/gameplay/DebugDraw/DebugDrawComponents.h"

#include "framework/gameplay/DebugDraw/ColliderRenderer.h"
#include "framework/gameplay/DebugDraw/CollisionRenderer.h"
#include "framework/gameplay/DebugDraw/DebugDrawScene.h"
#include "framework/gameplay/DebugDraw/NavMeshAgentDebug.h"
#include "framework/gameplay/DebugDraw/NavMeshRenderer.h"
#include "platform/assets/ComponentRegistry.h"

namespace MWGameplay
{

void RegisterDebugDrawComponents()
{
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<ColliderRenderer>("ColliderRenderer");
    ComponentRegistry::Register<CollisionRenderer>("CollisionRenderer");
    ComponentRegistry::RegisterSingle<NavMeshRenderer>("NavMeshRenderer");
    ComponentRegistry::Register<NavMeshAgentDebug>("NavMeshAgentDebug");
    ComponentRegistry::RegisterSingle<DebugDrawScene>("DebugDrawScene");
}

} // namespace MWGameplay
