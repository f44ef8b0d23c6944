/*
 * Forwards the static mesh queries to the one NavigationWorld and keeps no state itself;
 * SamplePosition passes the radius ahead of the result, as the world expects.
 */
#include "platform/navigation/NavMesh.h"

#include "platform/navigation/NavigationWorld.h"

namespace Engine
{

NavMeshTriangulation NavMesh::CalculateTriangulation()
{
    return NavigationWorld::Get().CalculateTriangulation();
}

bool NavMesh::SamplePosition(const Vector3& point, float maxDistance, Vector3& hit, float agentRadius)
{
    return NavigationWorld::Get().SamplePosition(point, maxDistance, agentRadius, hit);
}

Event<>& NavMesh::MeshChanged()
{
    return NavigationWorld::Get().MeshChanged();
}

} // namespace Engine
