/*
 * Turns the triangles, solid boxes and obstacles that touch one tile into Detour tile data. Build
 * runs Recast's stages in a fixed order: voxelise, cut obstacles, erode, partition, trace
 * contours, make polygons, add height detail, pack. Each stage gives an error text and stops the
 * build on failure, while a tile with nothing walkable is a success with empty data. All agent
 * classes share one mesh: it is eroded for the narrowest class, and the remaining cells carry a
 * band telling how many classes are too wide for them, which ends up in the polygon flags.
 */
#include "platform/navigation/NavTileBuilder.h"

#include "platform/core/Log.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace Engine
{

namespace
{
// Recast's own complaints go to our log.
class RecastLog final : public rcContext
{
public:
    // Logging on, timers off: nothing here reads Recast's timings.
    RecastLog() : rcContext(true) { enableTimer(false); }

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override
    {
        if (category == RC_LOG_PROGRESS)
            return;
        // The text is taken by its length, and a negative length is treated as empty.
        std::string text = "Recast: " + std::string(msg, static_cast<size_t>(std::max(0, len)));
        if (category == RC_LOG_ERROR)
            Log::Error(text);
        else
            Log::Warning(text);
    }
};

// Compares x and z only, so height does not matter here. Boxes that merely touch count as
// overlapping.
bool Overlaps(const Vector3& aMin, const Vector3& aMax, const float* bMin, const float* bMax)
{
    return aMin.x <= bMax[0] && aMax.x >= bMin[0] && aMin.z <= bMax[2] && aMax.z >= bMin[2];
}

// Fills the columns of a box's footprint from its bottom to its top (at each cell's centre).
bool FillSolid(rcContext& ctx, const NavSolidBox& box, const rcConfig& cfg, rcHeightfield& hf)
{
    // World bounds become an inclusive range of cells, clipped to the field. With the field
    // starting at -1 and cells of 0.5, a box from 0.2 to 1.3 covers floor(2.4) = 2 to floor(4.6) =
    // 4. A box outside the field gives a start above the end, and the loops do nothing.
    const int x0 = std::max(0, static_cast<int>(std::floor((box.boundsMin.x - cfg.bmin[0]) / cfg.cs)));
    const int x1 =
        std::min(cfg.width - 1, static_cast<int>(std::floor((box.boundsMax.x - cfg.bmin[0]) / cfg.cs)));
    const int z0 = std::max(0, static_cast<int>(std::floor((box.boundsMin.z - cfg.bmin[2]) / cfg.cs)));
    const int z1 =
        std::min(cfg.height - 1, static_cast<int>(std::floor((box.boundsMax.z - cfg.bmin[2]) / cfg.cs)));
    // The w of 0 leaves out the translation, as this is a direction. It is deliberately not
    // normalised: on a scaled box, t would otherwise stop being a world height.
    const Vector3 up = Vector3(box.worldToLocal * Vector4(0.0f, 1.0f, 0.0f, 0.0f));
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x)
        {
            // The vertical line through the cell centre, in the box's space: o + t * up, t = world y.
            const Vector4 centre(cfg.bmin[0] + (static_cast<float>(x) + 0.5f) * cfg.cs, 0.0f,
                                 cfg.bmin[2] + (static_cast<float>(z) + 0.5f) * cfg.cs, 1.0f);
            const Vector3 o = Vector3(box.worldToLocal * centre);
            // Starts as an endless line and is cut down by each pair of box faces; what is left is
            // the stretch inside the box.
            float t0 = -1e30f;
            float t1 = 1e30f;
            bool inside = true;
            for (int a = 0; a < 3 && inside; ++a)
            {
                // The line runs parallel to this pair of faces, so dividing would blow up. It lies
                // between them along its whole length or misses the box.
                if (std::abs(up[a]) < 1e-9f)
                {
                    inside = std::abs(o[a]) <= box.half[a];
                    continue;
                }
                // Heights where the line crosses the two faces. An upright box of half height 1
                // centred at y = 2 has o.y = -2 and up.y = 1, giving 1 and 3. On a box turned over
                // up[a] is negative and the two swap, hence the min and max below.
                float ta = (-box.half[a] - o[a]) / up[a];
                float tb = (box.half[a] - o[a]) / up[a];
                t0 = std::max(t0, std::min(ta, tb));
                t1 = std::min(t1, std::max(ta, tb));
                inside = t0 <= t1;
            }
            if (!inside)
                continue;
            // Bottom rounds down and top rounds up, so the span covers the box. With cells 0.5
            // high, a stretch from 1.2 to 2.6 above the field's base becomes floor(2.4) = 2 to
            // ceil(5.2) = 6. The lower limit of smin + 1 keeps a very thin box from giving an
            // empty span.
            const int smin =
                std::clamp(static_cast<int>(std::floor((t0 - cfg.bmin[1]) / cfg.ch)), 0, RC_SPAN_MAX_HEIGHT);
            const int smax = std::clamp(static_cast<int>(std::ceil((t1 - cfg.bmin[1]) / cfg.ch)), smin + 1,
                                        RC_SPAN_MAX_HEIGHT);
            // No area of its own: where the top face is walkable, the merge keeps that.
            if (!rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(smin),
                           static_cast<unsigned short>(smax), RC_NULL_AREA, cfg.walkableClimb))
                return false;
        }
    return true;
}
} // namespace

// ---------------------------------------------------------------------------------------------

NavTileData::~NavTileData()
{
    // The block is Detour's, so it must go back through dtFree, not delete.
    if (m_data)
        dtFree(m_data);
}

// Takes the block and leaves the source without one, so that it is freed once. The source keeps
// its old size and polygon count.
NavTileData::NavTileData(NavTileData&& other) noexcept
    : m_data(other.m_data), m_size(other.m_size), m_polygons(other.m_polygons)
{
    other.m_data = nullptr;
}

NavTileData& NavTileData::operator=(NavTileData&& other) noexcept
{
    // Without this test, assigning an object to itself would free the block it is about to keep.
    if (this != &other)
    {
        if (m_data)
            dtFree(m_data);
        m_data = other.m_data;
        m_size = other.m_size;
        m_polygons = other.m_polygons;
        other.m_data = nullptr;
    }
    return *this;
}

// The caller owns the block from here on and must free it with dtFree or give it to a mesh. The
// size stays as it was.
unsigned char* NavTileData::Release()
{
    unsigned char* data = m_data;
    m_data = nullptr;
    return data;
}

// ---------------------------------------------------------------------------------------------

void NavTileBuilder::RecastFree::operator()(rcHeightfield* p) const
{
    // Recast objects must be released by the function for their own type; the overloads let one
    // deleter serve all five kinds.
    rcFreeHeightField(p);
}
void NavTileBuilder::RecastFree::operator()(rcCompactHeightfield* p) const
{
    rcFreeCompactHeightfield(p);
}
void NavTileBuilder::RecastFree::operator()(rcContourSet* p) const
{
    rcFreeContourSet(p);
}
void NavTileBuilder::RecastFree::operator()(rcPolyMesh* p) const
{
    rcFreePolyMesh(p);
}
void NavTileBuilder::RecastFree::operator()(rcPolyMeshDetail* p) const
{
    rcFreePolyMeshDetail(p);
}

// The border is the widest radius in cells, rounded up, plus three. A radius of 0.5 with cells of
// 0.2 gives ceil(2.5) + 3 = 6 cells on each side.
NavTileBuilder::NavTileBuilder(const NavMeshBuildSettings& settings, const NavClearance& clearance)
    : m_settings(settings), m_clearance(clearance)
{
    // Wide enough that the widest radius erodes the same way on both sides of a tile edge.
    m_borderCells = static_cast<int>(std::ceil(clearance.LargestRadius() / settings.cellSize)) + 3;
}

// Returns false only with a reason in `error`. True with `out` still empty means that the tile has
// nothing to walk on, so the caller can remove whatever stood there.
bool NavTileBuilder::Build(int32_t tileX, int32_t tileZ, std::span<const NavTileInput> inputs,
                           std::span<const NavInputGeometry* const> obstacleSources, NavTileData& out,
                           std::string& error) const
{
    // Emptied first, so no early return leaves an older tile's data behind.
    out = NavTileData();
    rcConfig cfg = TileConfig(tileX, tileZ);
    if (!FitHeightRange(inputs, cfg))
        return true;

    RecastLog ctx;
    RecastPtr<rcCompactHeightfield> chf = Voxelise(ctx, cfg, inputs, error);
    if (!chf)
        return false;
    CutObstacles(ctx, cfg, obstacleSources, *chf);
    if (!Erode(ctx, cfg, *chf, error) || !Partition(ctx, cfg, *chf, error))
        return false;

    RecastPtr<rcContourSet> contours = TraceContours(ctx, cfg, *chf, error);
    if (!contours)
        return false;
    // Everything was cut, eroded or too small to keep, which is an empty tile and not a failure.
    if (contours->nconts == 0)
        return true;
    RecastPtr<rcPolyMesh> mesh = BuildPolygons(ctx, cfg, *contours, error);
    if (!mesh)
        return false;
    RecastPtr<rcPolyMeshDetail> detail = BuildDetail(ctx, cfg, *mesh, *chf, error);
    if (!detail)
        return false;
    if (mesh->npolys == 0)
        return true;
    return MakeTileData(tileX, tileZ, cfg, *mesh, *detail, out, error);
}

// Converts the settings from world units to cells and places the tile's box. The heights bmin[1]
// and bmax[1] stay zero until FitHeightRange sets them.
rcConfig NavTileBuilder::TileConfig(int32_t tileX, int32_t tileZ) const
{
    const NavMeshBuildSettings& s = m_settings;
    const float tileWidth = TileWidth();
    const float border = BorderWidth();
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Each rounding goes against the agent, so the mesh does not promise room that is not there:
    // with cells 0.2 high, a height of 1.7 needs 9 cells (8.5 up) and a climb of 0.5 allows 2 (2.5
    // down). The radius rounds up likewise.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(m_clearance.SmallestRadius() / cfg.cs));
    // Divided by the cell size because Recast wants cells: at 0.25 this is 48.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region sizes are counts of cells, so the ground they stand for shrinks with the cell size:
    // 64 cells of 0.25 by 0.25 are 4 square units.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = s.tileSize;
    cfg.borderSize = m_borderCells;
    // The border lies on both sides: 64 cells with a border of 6 make a field 76 wide.
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;

    // The box reaches into the neighbouring tiles by the border, so erosion near the edge sees the
    // walls and obstacles beyond it.
    cfg.bmin[0] = static_cast<float>(tileX) * tileWidth - border;
    cfg.bmin[2] = static_cast<float>(tileZ) * tileWidth - border;
    cfg.bmax[0] = static_cast<float>(tileX + 1) * tileWidth + border;
    cfg.bmax[2] = static_cast<float>(tileZ + 1) * tileWidth + border;
    return cfg;
}

bool NavTileBuilder::FitHeightRange(std::span<const NavTileInput> inputs, rcConfig& cfg) const
{
    bool any = false;
    for (const NavTileInput& input : inputs)
        for (int32_t t : *input.triangles)
        {
            const Vector3* v = input.geometry->Triangle(static_cast<size_t>(t));
            for (int i = 0; i < 3; ++i)
            {
                // The first vertex sets both ends, so the zeros from TileConfig do not stretch the
                // range.
                if (!any)
                    cfg.bmin[1] = cfg.bmax[1] = v[i].y;
                any = true;
                cfg.bmin[1] = std::min(cfg.bmin[1], v[i].y);
                cfg.bmax[1] = std::max(cfg.bmax[1], v[i].y);
            }
        }
    if (!any)
        return false;
    // Recast puts a surface's span top at the next cell boundary above it; with the base a hair
    // under a whole number of cells, a surface at a whole number of cells (y = 0, a 0.2 m step)
    // lands at its own height rather than a cell higher.
    cfg.bmin[1] = (std::floor(cfg.bmin[1] / cfg.ch) - 10.0f) * cfg.ch - 0.99f * cfg.ch;
    // Leaves an agent's height and one unit more above the highest vertex.
    cfg.bmax[1] += m_settings.agentHeight + 1.0f;
    return true;
}

NavTileBuilder::RecastPtr<rcCompactHeightfield> NavTileBuilder::Voxelise(rcContext& ctx, const rcConfig& cfg,
                                                                         std::span<const NavTileInput> inputs,
                                                                         std::string& error) const
{
    // The solid height field is dropped once the compact one is made from it.
    RecastPtr<rcHeightfield> solid = Rasterise(ctx, cfg, inputs, error);
    if (!solid)
        return nullptr;
    // Must come before Compact, which takes over only the spans still marked walkable.
    FilterWalkable(ctx, cfg, *solid);
    return Compact(ctx, cfg, *solid, error);
}

// Marks every triangle as walkable or blocking while turning it into spans. Steep faces go in as
// well, since they must still stand in the way.
NavTileBuilder::RecastPtr<rcHeightfield> NavTileBuilder::Rasterise(rcContext& ctx, const rcConfig& cfg,
                                                                   std::span<const NavTileInput> inputs,
                                                                   std::string& error) const
{
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    {
        error = "could not make the height field";
        return nullptr;
    }

    // A face is walkable when it is level enough, whichever way it winds.
    const float minCos = std::cos(cfg.walkableSlopeAngle / 180.0f * 3.14159265f);
    for (const NavTileInput& input : inputs)
        for (int32_t t : *input.triangles)
        {
            const Vector3* v = input.geometry->Triangle(static_cast<size_t>(t));
            // A face tilted 30 degrees has a normal.y of about 0.87 and passes a 45 degree limit
            // (0.71); one tilted 60 degrees has 0.5 and blocks. A triangle without area gives a
            // NaN normal, fails the comparison and blocks too. The band is 0 here, as clearance is
            // worked out only after erosion.
            Vector3 normal = glm::normalize(glm::cross(v[1] - v[0], v[2] - v[0]));
            unsigned char area = std::abs(normal.y) > minCos
                                     ? m_clearance.EncodeArea(input.geometry->Area(static_cast<size_t>(t)), 0)
                                     : RC_NULL_AREA;
            // The climb is the height difference within which merged spans keep the walkable area.
            if (!rcRasterizeTriangle(&ctx, &v[0].x, &v[1].x, &v[2].x, area, *solid, cfg.walkableClimb))
            {
                error = "could not rasterise the geometry";
                return nullptr;
            }
        }
    // Faces alone would leave a closed box hollow, and its level bottom face could then pass for a
    // floor inside it.
    for (const NavTileInput& input : inputs)
        for (const NavSolidBox& box : input.geometry->Solids())
            if (Overlaps(box.boundsMin, box.boundsMax, cfg.bmin, cfg.bmax) &&
                !FillSolid(ctx, box, cfg, *solid))
            {
                error = "could not fill a solid box";
                return nullptr;
            }
    return solid;
}

// The order matters: the first filter makes low steps walkable again, and the next two then remove
// ledges and places without headroom, those steps included.
void NavTileBuilder::FilterWalkable(rcContext& ctx, const rcConfig& cfg, rcHeightfield& solid)
{
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, solid);
}

// Turns the solid spans into the open space above them and links neighbouring cells whose floors
// differ by no more than the climb.
NavTileBuilder::RecastPtr<rcCompactHeightfield>
NavTileBuilder::Compact(rcContext& ctx, const rcConfig& cfg, rcHeightfield& solid, std::string& error)
{
    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, solid, *chf))
    {
        error = "could not make the compact height field";
        return nullptr;
    }
    return chf;
}

// Only floors between the obstacle's base less the climb and its top are cut: with a base at 3 and
// a climb of 0.5, a floor at 0 stays walkable below it. Obstacles lying only in the border count
// too, as erosion carries their effect into the tile.
void NavTileBuilder::CutObstacles(rcContext& ctx, const rcConfig& cfg,
                                  std::span<const NavInputGeometry* const> sources,
                                  rcCompactHeightfield& chf) const
{
    // Cut before the erosion, so agents keep their radius from obstacles as from walls. The
    // floor a little below an obstacle's base goes too.
    for (const NavInputGeometry* source : sources)
        for (const NavObstacle& obstacle : source->Obstacles())
            if (Overlaps(obstacle.boundsMin, obstacle.boundsMax, cfg.bmin, cfg.bmax))
                rcMarkConvexPolyArea(&ctx, &obstacle.outline[0].x, obstacle.count,
                                     obstacle.minY - m_settings.agentMaxClimb, obstacle.maxY, RC_NULL_AREA,
                                     chf);
}

bool NavTileBuilder::Erode(rcContext& ctx, const rcConfig& cfg, rcCompactHeightfield& chf,
                           std::string& error) const
{
    // The wider classes erode the same cut, not the already eroded one.
    std::vector<unsigned char> uneroded;
    // Copied before the erosion below overwrites the areas. A single class needs no bands and so
    // no copy.
    if (m_clearance.ClassCount() > 1)
        uneroded.assign(chf.areas, chf.areas + chf.spanCount);
    if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, chf))
    {
        error = "could not erode the walkable area";
        return false;
    }
    // Follows the narrowest erosion because it reads that result as its base.
    if (m_clearance.ClassCount() > 1 && !MarkClearanceBands(ctx, uneroded, chf))
    {
        error = "could not band the walkable area by agent radius";
        return false;
    }
    return true;
}

// The regions are grown from the distance field, so that comes first. Passing the border size
// keeps the border cells out of the regions, and so out of the polygons.
bool NavTileBuilder::Partition(rcContext& ctx, const rcConfig& cfg, rcCompactHeightfield& chf,
                               std::string& error)
{
    if (!rcBuildDistanceField(&ctx, chf) ||
        !rcBuildRegions(&ctx, chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
    {
        error = "could not partition the walkable area";
        return false;
    }
    return true;
}

// Outlines the regions with simplified edges that stray from the cells by about
// maxSimplificationError at most, and splits wall edges longer than maxEdgeLen.
NavTileBuilder::RecastPtr<rcContourSet> NavTileBuilder::TraceContours(rcContext& ctx, const rcConfig& cfg,
                                                                      rcCompactHeightfield& chf,
                                                                      std::string& error)
{
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    {
        error = "could not trace the contours";
        return nullptr;
    }
    return contours;
}

NavTileBuilder::RecastPtr<rcPolyMesh>
NavTileBuilder::BuildPolygons(rcContext& ctx, const rcConfig& cfg, rcContourSet& contours, std::string& error)
{
    RecastPtr<rcPolyMesh> mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, contours, cfg.maxVertsPerPoly, *mesh))
    {
        error = "could not make the polygons";
        return nullptr;
    }
    // NavMeshTiles::Init gives Detour the same limit as its maximum per tile, so a larger tile
    // must be refused here.
    if (mesh->npolys > MAX_TILE_POLYGONS)
    {
        error = std::to_string(mesh->npolys) + " polygons, more than the " +
                std::to_string(MAX_TILE_POLYGONS) + " a tile may hold (use a smaller m_tileSize)";
        return nullptr;
    }
    return mesh;
}

// Samples heights from the compact field every six cells and adds points where the flat polygons
// are off by more than one cell height, so the field must still exist at this stage.
NavTileBuilder::RecastPtr<rcPolyMeshDetail> NavTileBuilder::BuildDetail(rcContext& ctx, const rcConfig& cfg,
                                                                        const rcPolyMesh& mesh,
                                                                        const rcCompactHeightfield& chf,
                                                                        std::string& error)
{
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&ctx, mesh, chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
    {
        error = "could not make the height detail";
        return nullptr;
    }
    return detail;
}

bool NavTileBuilder::MakeTileData(int32_t tileX, int32_t tileZ, const rcConfig& cfg, const rcPolyMesh& mesh,
                                  const rcPolyMeshDetail& detail, NavTileData& out, std::string& error) const
{
    // One flag word per polygon, made from its band, so a query filter can shut a class out of
    // passages too narrow for it. The list must live until dtCreateNavMeshData has run, as params
    // only points to it.
    std::vector<unsigned short> flags(static_cast<size_t>(mesh.npolys));
    for (int i = 0; i < mesh.npolys; ++i)
        flags[static_cast<size_t>(i)] = NavClearance::FlagsForBand(m_clearance.BandOf(mesh.areas[i]));

    dtNavMeshCreateParams params{};
    params.verts = mesh.verts;
    params.vertCount = mesh.nverts;
    params.polys = mesh.polys;
    params.polyAreas = mesh.areas;
    params.polyFlags = flags.data();
    params.polyCount = mesh.npolys;
    params.nvp = mesh.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    params.tileX = tileX;
    // Detour calls the second grid axis y; here it runs along world z.
    params.tileY = tileZ;
    params.tileLayer = 0;
    // The polygon mesh's bounds are used rather than those in cfg, which still include the border.
    rcVcopy(params.bmin, mesh.bmin);
    rcVcopy(params.bmax, mesh.bmax);
    // These three are in world units, unlike their namesakes in cfg, which count cells.
    params.walkableHeight = m_settings.agentHeight;
    params.walkableRadius = m_clearance.SmallestRadius();
    params.walkableClimb = m_settings.agentMaxClimb;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree lets box searches such as FindNearest skip most polygons of a tile.
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size))
    {
        error = "Detour refused the tile data";
        return false;
    }
    // `out` becomes the owner of the block. It is set only on success, so a refused tile leaves it
    // empty.
    out.m_data = data;
    out.m_size = size;
    out.m_polygons = mesh.npolys;
    return true;
}

// The band is the number of classes too wide for a cell. With three classes, a cell first lost at
// k = 1 gets 3 - 1 = 2, one first lost at k = 2 gets 1, and one that is never lost keeps 0. This
// relies on class radii growing with k.
bool NavTileBuilder::MarkClearanceBands(rcContext& ctx, const std::vector<unsigned char>& uneroded,
                                        rcCompactHeightfield& chf) const
{
    // Erode a copy for each wider radius; a cell that the erosion for class k removes is too
    // narrow for class k and every wider one.
    const size_t count = static_cast<size_t>(chf.spanCount);
    std::vector<unsigned char> base(chf.areas, chf.areas + count); // eroded for the narrowest class
    std::vector<unsigned char> band(count, 0);
    const int classes = m_clearance.ClassCount();
    for (int k = 1; k < classes; ++k)
    {
        // Each class starts again from the uneroded areas; otherwise the radii would add up.
        std::copy(uneroded.begin(), uneroded.end(), chf.areas);
        int cells = static_cast<int>(std::ceil(m_clearance.Radius(k) / m_settings.cellSize));
        if (!rcErodeWalkableArea(&ctx, cells, chf))
            return false;
        // Cells the narrowest class has lost are skipped, and a band already set is kept, because
        // the first class to lose a cell gives the highest count.
        for (size_t i = 0; i < count; ++i)
            if (base[i] != RC_NULL_AREA && chf.areas[i] == RC_NULL_AREA && band[i] == 0)
                band[i] = static_cast<unsigned char>(classes - k);
    }
    // Puts the narrowest erosion back in place of the last class's, with the band packed beside
    // the area number. Regions and polygons are built from these combined values.
    for (size_t i = 0; i < count; ++i)
        chf.areas[i] = base[i] == RC_NULL_AREA ? RC_NULL_AREA
                                               : m_clearance.EncodeArea(m_clearance.AreaOf(base[i]), band[i]);
    return true;
}

} // namespace Engine
