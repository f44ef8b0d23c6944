#pragma once
// The Detour navigation mesh: a grid of tiles that can be replaced one at a time (polygons of
// adjacent tiles are linked where their edges meet), and a query object for projections.

#include "platform/core/MathTypes.h"
#include "platform/navigation/NavClearance.h"
#include "platform/navigation/NavMeshTriangulation.h"
#include "platform/navigation/NavTileBuilder.h"

#include <DetourNavMesh.h>

#include <cstdint>
#include <string>

class dtNavMeshQuery;
class dtQueryFilter;

namespace Engine
{

class NavMeshTiles
{
public:
    static constexpr int32_t MAX_TILES = 1 << 10;

    NavMeshTiles() = default;
    ~NavMeshTiles();
    NavMeshTiles(const NavMeshTiles&) = delete;
    NavMeshTiles& operator=(const NavMeshTiles&) = delete;

    // An empty mesh whose tiles are tileWidth metres square.
    bool Init(float tileWidth);
    void Clear();
    bool IsReady() const { return m_mesh != nullptr; }
    // Changes whenever the mesh does (made, cleared, a tile replaced): what was found on it
    // before holds only while this stays the same.
    uint32_t Generation() const { return m_generation; }

    // Puts `data` at tile (x, z) in place of what was there; empty data only removes the tile.
    bool ReplaceTile(int32_t x, int32_t z, NavTileData data, std::string& error);
    bool HasTile(int32_t x, int32_t z) const;
    int32_t TileCount() const;
    int32_t PolygonCount() const;

    // The nearest point of a polygon that passes the filter within the box around `point`.
    bool FindNearest(const Vector3& point, const Vector3& halfExtents, const dtQueryFilter& filter,
                     Vector3& nearest, dtPolyRef& ref) const;
    Vector3 PolygonCentre(dtPolyRef ref) const;

    NavMeshTriangulation Triangulate(const NavClearance& clearance) const;

    dtNavMesh* Mesh() const { return m_mesh; }
    dtNavMeshQuery* Query() const { return m_query; }

private:
    dtNavMesh* m_mesh = nullptr;
    dtNavMeshQuery* m_query = nullptr;
    uint32_t m_generation = 0;
};

} // namespace Engine
