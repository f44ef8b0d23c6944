#pragma once
// The parts of the navigation mesh an agent can walk between. For each agent class, the polygons
// its filter admits fall into islands: polygons linked to one another, directly or through
// others. A destination on another island than the agent's cannot be reached, and the agent goes
// to the point of its own island nearest to it instead.
//
// Islands are worked out for a class on its first question after the mesh changed (one pass over
// the polygons) and kept while the mesh stays the same.

#include "platform/core/MathTypes.h"
#include "platform/navigation/NavClearance.h"

#include <DetourNavMesh.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class dtQueryFilter;

namespace Engine
{

class NavMeshTiles;

class NavMeshIslands
{
public:
    // The island of a polygon the class's filter does not admit; as a search area, any island.
    static constexpr uint32_t NONE = 0;

    void Clear();

    uint32_t IslandOf(const NavMeshTiles& tiles, int32_t agentClass, const dtQueryFilter& filter,
                      dtPolyRef ref);
    // The point of `island` (anywhere on the mesh with NONE) nearest to `point`, however far;
    // false when the mesh has no polygon there.
    bool Nearest(const NavMeshTiles& tiles, int32_t agentClass, const dtQueryFilter& filter, uint32_t island,
                 const Vector3& point, Vector3& nearest, dtPolyRef& ref);

private:
    struct ClassIslands
    {
        bool valid = false;
        uint32_t generation = 0;
        std::vector<std::vector<uint32_t>> byTile; // island of each polygon, by tile index
    };

    ClassIslands& Labelled(const NavMeshTiles& tiles, int32_t agentClass, const dtQueryFilter& filter);
    void Label(const dtNavMesh& mesh, const dtQueryFilter& filter, ClassIslands& islands);
    void Flood(const dtNavMesh& mesh, const dtQueryFilter& filter, dtPolyRef seed, uint32_t island,
               ClassIslands& islands);
    static uint32_t Lookup(const dtNavMesh& mesh, const ClassIslands& islands, dtPolyRef ref);

    std::array<ClassIslands, NavClearance::MAX_CLASSES> m_classes;
    std::vector<dtPolyRef> m_open;                  // polygons reached but not yet expanded
    std::vector<std::pair<float, int>> m_tileOrder; // tiles by distance, for Nearest
};

} // namespace Engine
