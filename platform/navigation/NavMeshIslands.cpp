/*
 * Answers which polygons are joined by walking, and which point of such a group is nearest. Label
 * makes one pass over the tiles and starts a Flood at each walkable polygon that has no label yet;
 * Flood spreads the label along the polygon links. Labelled keeps the result per agent class and
 * runs Label again once the mesh generation has moved on. IslandOf and a Nearest search limited to
 * one island both go through Labelled, so neither reads labels of an earlier mesh. The work lists
 * are members reused between calls, so even a search changes the object.
 */
#include "platform/navigation/NavMeshIslands.h"

#include "platform/navigation/NavMeshTiles.h"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <limits>

namespace Engine
{

namespace
{
// Squared distance from a point to an axis-aligned box (0 inside).
float BoxDistanceSquared(const float* point, const float* boxMin, const float* boxMax)
{
    float sum = 0.0f;
    for (int a = 0; a < 3; ++a)
    {
        // At most one of the two differences is positive. With a box from 2 to 5 on this axis, a
        // point at 1 gives 1, a point at 7 gives 2, and a point at 3 gives max(-1, 0, -2) = 0.
        const float d = std::max({boxMin[a] - point[a], 0.0f, point[a] - boxMax[a]});
        sum += d * d;
    }
    return sum;
}

// Measures to the box around the polygon's corners, not to the polygon itself. Nearest uses it as
// a cheap test before the exact query.
float PolygonDistanceSquared(const dtMeshTile& tile, const dtPoly& poly, const float* point)
{
    float boxMin[3], boxMax[3];
    dtVcopy(boxMin, &tile.verts[poly.verts[0] * 3]);
    dtVcopy(boxMax, boxMin);
    for (int i = 1; i < poly.vertCount; ++i)
    {
        dtVmin(boxMin, &tile.verts[poly.verts[i] * 3]);
        dtVmax(boxMax, &tile.verts[poly.verts[i] * 3]);
    }
    return BoxDistanceSquared(point, boxMin, boxMax);
}

// What the filter lets a search through (the filter's own test is not exported by the library).
bool IsWalkable(const dtQueryFilter& filter, const dtPoly& poly)
{
    // One shared include bit is enough to admit a polygon and one shared exclude bit is enough to
    // refuse it. Off-mesh connections are refused whatever their flags.
    return poly.getType() == DT_POLYTYPE_GROUND && (poly.flags & filter.getIncludeFlags()) != 0 &&
           (poly.flags & filter.getExcludeFlags()) == 0;
}
} // namespace

// Dropping the valid flag makes the next Labelled call relabel even if the generation number
// happens to match the stored one.
void NavMeshIslands::Clear()
{
    for (ClassIslands& islands : m_classes)
    {
        islands.valid = false;
        islands.byTile.clear();
    }
}

// A zero reference or a mesh that is not ready gives NONE without any labelling. agentClass
// indexes a fixed array unchecked, so it must be from 0 to MAX_CLASSES - 1.
uint32_t NavMeshIslands::IslandOf(const NavMeshTiles& tiles, int32_t agentClass, const dtQueryFilter& filter,
                                  dtPolyRef ref)
{
    if (!tiles.IsReady() || ref == 0)
        return NONE;
    return Lookup(*tiles.Mesh(), Labelled(tiles, agentClass, filter), ref);
}

// The filter is not part of what is compared here, so a class must come with the same filter flags
// each time; labels made with other flags would be kept until the mesh changes.
NavMeshIslands::ClassIslands& NavMeshIslands::Labelled(const NavMeshTiles& tiles, int32_t agentClass,
                                                       const dtQueryFilter& filter)
{
    ClassIslands& islands = m_classes[static_cast<size_t>(agentClass)];
    if (!islands.valid || islands.generation != tiles.Generation())
    {
        Label(*tiles.Mesh(), filter, islands);
        islands.generation = tiles.Generation();
        islands.valid = true;
    }
    return islands;
}

// The salt is decoded but not compared, so the reference must belong to the mesh as it is now. The
// bounds check turns an index outside the labelled tiles into NONE.
uint32_t NavMeshIslands::Lookup(const dtNavMesh& mesh, const ClassIslands& islands, dtPolyRef ref)
{
    unsigned int salt = 0, tileIndex = 0, polyIndex = 0;
    mesh.decodePolyId(ref, salt, tileIndex, polyIndex);
    if (tileIndex >= islands.byTile.size() || polyIndex >= islands.byTile[tileIndex].size())
        return NONE;
    return islands.byTile[tileIndex][polyIndex];
}

void NavMeshIslands::Label(const dtNavMesh& mesh, const dtQueryFilter& filter, ClassIslands& islands)
{
    // Every slot is reset before the first flood, because NONE also means "not visited yet". A
    // slot without a tile gets an empty list, which Lookup answers with NONE.
    islands.byTile.resize(static_cast<size_t>(mesh.getMaxTiles()));
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
    {
        const dtMeshTile* tile = mesh.getTile(i);
        islands.byTile[static_cast<size_t>(i)].assign(tile && tile->header ? tile->header->polyCount : 0,
                                                      NONE);
    }
    // Raised before use, so the first island is 1 and no island gets the number of NONE.
    uint32_t next = NONE;
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
    {
        const dtMeshTile* tile = mesh.getTile(i);
        if (!tile || !tile->header)
            continue;
        // The base reference has zero in its polygon bits, so OR-ing in an index gives that
        // polygon's reference.
        const dtPolyRef base = mesh.getPolyRefBase(tile);
        for (int p = 0; p < tile->header->polyCount; ++p)
            if (islands.byTile[static_cast<size_t>(i)][static_cast<size_t>(p)] == NONE &&
                IsWalkable(filter, tile->polys[p]))
                Flood(mesh, filter, base | static_cast<dtPolyRef>(p), ++next, islands);
    }
}

// Depth-first fill with an explicit stack instead of recursion, so a large island cannot exhaust
// the call stack.
void NavMeshIslands::Flood(const dtNavMesh& mesh, const dtQueryFilter& filter, dtPolyRef seed,
                           uint32_t island, ClassIslands& islands)
{
    const auto mark = [&](dtPolyRef ref)
    {
        unsigned int salt = 0, tileIndex = 0, polyIndex = 0;
        mesh.decodePolyId(ref, salt, tileIndex, polyIndex);
        islands.byTile[tileIndex][polyIndex] = island;
    };
    mark(seed);
    m_open.assign(1, seed);
    while (!m_open.empty())
    {
        const dtPolyRef ref = m_open.back();
        m_open.pop_back();
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        // The unchecked lookup will do, as these references come from the mesh's own tiles and
        // links.
        mesh.getTileAndPolyByRefUnsafe(ref, &tile, &poly);
        for (unsigned int k = poly->firstLink; k != DT_NULL_LINK; k = tile->links[k].next)
        {
            const dtPolyRef neighbour = tile->links[k].ref;
            const dtMeshTile* neighbourTile = nullptr;
            const dtPoly* neighbourPoly = nullptr;
            mesh.getTileAndPolyByRefUnsafe(neighbour, &neighbourTile, &neighbourPoly);
            if (Lookup(mesh, islands, neighbour) != NONE || !IsWalkable(filter, *neighbourPoly))
                continue;
            // Marked when pushed rather than when popped, so a polygon reached from several sides
            // enters the stack once.
            mark(neighbour);
            m_open.push_back(neighbour);
        }
    }
}

bool NavMeshIslands::Nearest(const NavMeshTiles& tiles, int32_t agentClass, const dtQueryFilter& filter,
                             uint32_t island, const Vector3& point, Vector3& nearest, dtPolyRef& ref)
{
    // Zero also serves as "nothing found" for the return value. On failure `nearest` keeps what
    // the caller had in it.
    ref = 0;
    if (!tiles.IsReady())
        return false;
    const dtNavMesh& mesh = *tiles.Mesh();
    // A search over the whole mesh needs no labels, so it does not set off a labelling pass.
    const ClassIslands* islands = island == NONE ? nullptr : &Labelled(tiles, agentClass, filter);
    // Tiles nearest first, so that the best so far soon rules out the rest.
    m_tileOrder.clear();
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header && tile->header->polyCount > 0)
            m_tileOrder.emplace_back(BoxDistanceSquared(&point.x, tile->header->bmin, tile->header->bmax), i);
    std::sort(m_tileOrder.begin(), m_tileOrder.end());
    float best = std::numeric_limits<float>::infinity();
    for (const auto& [tileDistance, i] : m_tileOrder)
    {
        // The list is sorted, so the remaining tiles are at least as far. With a best of 4 (2
        // units away), a tile at squared distance 4 or 9 ends the search.
        if (tileDistance >= best)
            break;
        const dtMeshTile* tile = mesh.getTile(i);
        const dtPolyRef base = mesh.getPolyRefBase(tile);
        for (int p = 0; p < tile->header->polyCount; ++p)
        {
            const dtPolyRef candidate = base | static_cast<dtPolyRef>(p);
            const dtPoly& poly = tile->polys[p];
            // Cheapest tests first: flags, then label, then the corner box; only what passes them
            // pays for the exact query.
            if (!IsWalkable(filter, poly) ||
                (islands && islands->byTile[static_cast<size_t>(i)][static_cast<size_t>(p)] != island) ||
                PolygonDistanceSquared(*tile, poly, &point.x) >= best)
                continue;
            float closest[3];
            if (dtStatusFailed(tiles.Query()->closestPointOnPoly(candidate, &point.x, closest, nullptr)))
                continue;
            const float distance = dtVdistSqr(closest, &point.x);
            if (distance < best)
            {
                best = distance;
                ref = candidate;
                nearest = Vector3(closest[0], closest[1], closest[2]);
            }
        }
    }
    return ref != 0;
}

} // namespace Engine
