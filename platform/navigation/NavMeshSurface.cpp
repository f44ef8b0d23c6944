/*
 * Connects a subtree's geometry to the shared NavigationWorld. Enabling and disabling add and
 * remove the surface there, and a settings change or an explicit build asks it for a rebuild.
 * CollectGeometry supplies the shapes and obstacles found under the object.
 */
#include "platform/navigation/NavMeshSurface.h"

#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavMeshObstacleBox.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"

#include <vector>

namespace Engine
{

void NavMeshSurface::SetSettings(const NavMeshBuildSettings& settings)
{
    // Stored even when the surface is not live, so the next build uses them.
    m_settings = settings;
    if (IsLive())
        NavigationWorld::Get().RequestRebuild(*this);
}

bool NavMeshSurface::BuildNavMesh()
{
    if (!IsLive())
        return false;
    NavigationWorld& world = NavigationWorld::Get();
    world.RequestRebuild(*this);
    world.Refresh();
    // Asks about the whole navigation world, so polygons from another surface also make this true.
    return world.HasPolygons();
}

void NavMeshSurface::Reflect(Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_settings", m_settings);
    fields.Field("m_buildOnEnable", m_buildOnEnable);
}

void NavMeshSurface::CollectGeometry(NavInputGeometry& geometry, int32_t maxArea) const
{
    std::vector<NavMeshGeometry*> shapes;
    GetGameObject()->GetComponentsInChildren(shapes);
    for (const NavMeshGeometry* shape : shapes)
        shape->Collect(geometry, maxArea);
    std::vector<NavMeshObstacleBox*> obstacles;
    GetGameObject()->GetComponentsInChildren(obstacles);
    for (const NavMeshObstacleBox* obstacle : obstacles)
        obstacle->Collect(geometry);
}

void NavMeshSurface::OnEnable()
{
    NavigationWorld::Get().AddSurface(*this);
}

void NavMeshSurface::OnDisable()
{
    NavigationWorld::Get().RemoveSurface(*this);
}

} // namespace Engine
