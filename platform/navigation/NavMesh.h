#pragma once
// Queries on the navigation mesh as a whole, in the shape game and debug code expect.

#include "platform/core/MathTypes.h"
#include "platform/events/Event.h"
#include "platform/navigation/NavMeshTriangulation.h"

namespace Engine
{

class NavMesh
{
public:
    // The mesh as triangles, with the authored area of each (for drawing it).
    static NavMeshTriangulation CalculateTriangulation();
    // The nearest point of the mesh within maxDistance of `point`, for agents of `agentRadius`
    // (0: the narrowest agents). False when there is none.
    static bool SamplePosition(const Vector3& point, float maxDistance, Vector3& hit,
                               float agentRadius = 0.0f);
    // Sent after the mesh changed (a surface was built, rebuilt, moved or removed).
    static Event<>& MeshChanged();
};

} // namespace Engine
