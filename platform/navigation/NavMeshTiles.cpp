/*
 * Owns the Detour mesh and its query object, and wraps tile replacement, projection and export for
 * drawing. Init must succeed before the rest is useful; without a mesh the counts are zero and
 * searches fail. Init, Clear and ReplaceTile raise the generation number, by which holders of
 * cached results notice a change.
 */
#include "platform/navigation/NavMeshTiles.h"

#include <DetourNavMeshQuery.h>

namespace Engine
{

namespace
{
// Limit on the search nodes the query object may use at once.
constexpr int QUERY_NODES = 4096;
}

NavMeshTiles::~NavMeshTiles()
{
    Clear();
}

// Frees what an earlier Init made. With the origin at zero, tile (x, z) starts at x * tileWidth
// and z * tileWidth, the layout NavTileBuilder::TileConfig uses; Detour's tile height is the
// extent along z.
bool NavMeshTiles::Init(float tileWidth)
{
    Clear();
    dtNavMeshParams params{};
    params.orig[0] = params.orig[1] = params.orig[2] = 0.0f;
    params.tileWidth = tileWidth;
    params.tileHeight = tileWidth;
    params.maxTiles = MAX_TILES;
    params.maxPolys = NavTileBuilder::MAX_TILE_POLYGONS;
    m_mesh = dtAllocNavMesh();
    m_query = dtAllocNavMeshQuery();
    // The tests run in order, so neither init is called on a failed allocation. Clear then frees
    // whichever half was made, so IsReady never reports a mesh without a query.
    if (!m_mesh || !m_query || dtStatusFailed(m_mesh->init(&params)) ||
        dtStatusFailed(m_query->init(m_mesh, QUERY_NODES)))
    {
        Clear();
        return false;
    }
    return true;
}

void NavMeshTiles::Clear()
{
    ++m_generation;
    // The query goes first because it points into the mesh.
    dtFreeNavMeshQuery(m_query);
    dtFreeNavMesh(m_mesh);
    m_query = nullptr;
    m_mesh = nullptr;
}

bool NavMeshTiles::ReplaceTile(int32_t x, int32_t z, NavTileData data, std::string& error)
{
    if (!m_mesh)
        return false;
    // Raised before anything is removed: if adding the new tile fails, the old one is gone and
    // earlier results no longer hold.
    ++m_generation;
    // Detour refuses a tile where one already stands, so the old one must go first.
    if (dtTileRef old = m_mesh->getTileRefAt(x, z, 0))
        m_mesh->removeTile(old, nullptr, nullptr);
    if (data.IsEmpty())
        return true;
    int32_t size = data.Size();
    unsigned char* raw = data.Release();
    // With DT_TILE_FREE_DATA the mesh takes over the block and frees it with the tile. A failed
    // add leaves it with the caller, hence the dtFree below.
    if (dtStatusFailed(m_mesh->addTile(raw, size, DT_TILE_FREE_DATA, 0, nullptr)))
    {
        dtFree(raw);
        error = "the mesh has no room for another tile (at most " + std::to_string(MAX_TILES) + ")";
        return false;
    }
    return true;
}

bool NavMeshTiles::HasTile(int32_t x, int32_t z) const
{
    return m_mesh && m_mesh->getTileAt(x, z, 0) != nullptr;
}

int32_t NavMeshTiles::TileCount() const
{
    int32_t count = 0;
    if (m_mesh)
    {
        // The const pointer selects Detour's public getTile; the non-const overload is private.
        const dtNavMesh* mesh = m_mesh;
        for (int i = 0; i < mesh->getMaxTiles(); ++i)
            if (const dtMeshTile* tile = mesh->getTile(i); tile && tile->header)
                ++count;
    }
    return count;
}

int32_t NavMeshTiles::PolygonCount() const
{
    int32_t count = 0;
    if (m_mesh)
    {
        const dtNavMesh* mesh = m_mesh;
        for (int i = 0; i < mesh->getMaxTiles(); ++i)
            if (const dtMeshTile* tile = mesh->getTile(i); tile && tile->header)
                count += tile->header->polyCount;
    }
    return count;
}

bool NavMeshTiles::FindNearest(const Vector3& point, const Vector3& halfExtents, const dtQueryFilter& filter,
                               Vector3& nearest, dtPolyRef& ref) const
{
    ref = 0;
    if (!m_query)
        return false;
    float found[3];
    // Detour reports success with a zero reference when the box holds no fitting polygon.
    if (dtStatusFailed(m_query->findNearestPoly(&point.x, &halfExtents.x, &filter, &ref, found)) || ref == 0)
        return false;
    nearest = Vector3(found[0], found[1], found[2]);
    return true;
}

// The average of the corners, or the origin when the reference no longer names a polygon.
Vector3 NavMeshTiles::PolygonCentre(dtPolyRef ref) const
{
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    Vector3 centre(0.0f);
    if (!m_mesh || dtStatusFailed(m_mesh->getTileAndPolyByRef(ref, &tile, &poly)) || poly->vertCount == 0)
        return centre;
    for (int i = 0; i < poly->vertCount; ++i)
    {
        const float* v = &tile->verts[poly->verts[i] * 3];
        centre += Vector3(v[0], v[1], v[2]);
    }
    return centre / static_cast<float>(poly->vertCount);
}

NavMeshTriangulation NavMeshTiles::Triangulate(const NavClearance& clearance) const
{
    NavMeshTriangulation result;
    if (!m_mesh)
        return result;
    const dtNavMesh* mesh = m_mesh;
    for (int i = 0; i < mesh->getMaxTiles(); ++i)
    {
        const dtMeshTile* tile = mesh->getTile(i);
        if (!tile || !tile->header)
            continue;
        // Polygon corners count from zero within their tile, so they are shifted by the vertices
        // already added.
        const int32_t base = static_cast<int32_t>(result.vertices.size());
        for (int v = 0; v < tile->header->vertCount; ++v)
            result.vertices.emplace_back(tile->verts[v * 3], tile->verts[v * 3 + 1], tile->verts[v * 3 + 2]);
        for (int p = 0; p < tile->header->polyCount; ++p)
        {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() != DT_POLYTYPE_GROUND)
                continue;
            const int32_t area = clearance.AreaOf(poly.getArea());
            // Detour polygons are convex, so a fan from corner 0 covers them: five corners give
            // (0,1,2), (0,2,3) and (0,3,4), each with its own area entry.
            for (int k = 2; k < poly.vertCount; ++k)
            {
                result.indices.push_back(base + poly.verts[0]);
                result.indices.push_back(base + poly.verts[k - 1]);
                result.indices.push_back(base + poly.verts[k]);
                result.areas.push_back(area);
            }
        }
    }
    return result;
}

} // namespace Engine
