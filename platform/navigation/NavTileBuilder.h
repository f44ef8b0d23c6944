#pragma once
// Builds one tile of the navigation mesh with Recast: rasterise the tile's triangles (plus a
// border, so that neighbouring tiles meet), cut out the obstacles, erode for the smallest agent
// radius, band the rest by the wider radii (see NavClearance), and turn the result into Detour
// tile data.

#include "platform/navigation/NavClearance.h"
#include "platform/navigation/NavInputGeometry.h"
#include "platform/navigation/NavMeshBuildSettings.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class rcContext;
struct rcCompactHeightfield;
struct rcConfig;
struct rcContourSet;
struct rcHeightfield;
struct rcPolyMesh;
struct rcPolyMeshDetail;

namespace Engine
{

// The triangles one surface gives a tile.
struct NavTileInput
{
    const NavInputGeometry* geometry = nullptr;
    const std::vector<int32_t>* triangles = nullptr;
};

// Detour tile data; owned until handed to the mesh (then the mesh frees it).
class NavTileData
{
public:
    NavTileData() = default;
    ~NavTileData();
    NavTileData(NavTileData&& other) noexcept;
    NavTileData& operator=(NavTileData&& other) noexcept;

    unsigned char* Release();
    unsigned char* Data() const { return m_data; }
    int32_t Size() const { return m_size; }
    int32_t Polygons() const { return m_polygons; }
    bool IsEmpty() const { return m_data == nullptr; }

private:
    friend class NavTileBuilder;
    unsigned char* m_data = nullptr;
    int32_t m_size = 0;
    int32_t m_polygons = 0;
};

class NavTileBuilder
{
public:
    // The largest polygon count of one tile the mesh's polygon references can address.
    static constexpr int32_t MAX_TILE_POLYGONS = 1 << 12;

    NavTileBuilder(const NavMeshBuildSettings& settings, const NavClearance& clearance);

    float TileWidth() const { return static_cast<float>(m_settings.tileSize) * m_settings.cellSize; }
    // How far outside its square a tile reads geometry, in metres.
    float BorderWidth() const { return static_cast<float>(m_borderCells) * m_settings.cellSize; }

    // Builds tile (tileX, tileZ) from the triangles of `inputs`, cutting out the obstacles of
    // every geometry in `obstacleSources`. Empty data when nothing there is walkable; false with
    // `error` set when Recast or Detour failed.
    bool Build(int32_t tileX, int32_t tileZ, std::span<const NavTileInput> inputs,
               std::span<const NavInputGeometry* const> obstacleSources, NavTileData& out,
               std::string& error) const;

private:
    struct RecastFree
    {
        void operator()(rcHeightfield* p) const;
        void operator()(rcCompactHeightfield* p) const;
        void operator()(rcContourSet* p) const;
        void operator()(rcPolyMesh* p) const;
        void operator()(rcPolyMeshDetail* p) const;
    };
    template <class T> using RecastPtr = std::unique_ptr<T, RecastFree>;

    // The stages of a tile's build, in order. A stage that fails returns null (or false) with
    // `error` set.
    rcConfig TileConfig(int32_t tileX, int32_t tileZ) const;
    // Fits the height range to the triangles the tile reads; false when there are none.
    bool FitHeightRange(std::span<const NavTileInput> inputs, rcConfig& cfg) const;
    // Rasterise, filter, compact.
    RecastPtr<rcCompactHeightfield> Voxelise(rcContext& ctx, const rcConfig& cfg,
                                             std::span<const NavTileInput> inputs, std::string& error) const;
    RecastPtr<rcHeightfield> Rasterise(rcContext& ctx, const rcConfig& cfg,
                                       std::span<const NavTileInput> inputs, std::string& error) const;
    static void FilterWalkable(rcContext& ctx, const rcConfig& cfg, rcHeightfield& solid);
    static RecastPtr<rcCompactHeightfield> Compact(rcContext& ctx, const rcConfig& cfg, rcHeightfield& solid,
                                                   std::string& error);
    void CutObstacles(rcContext& ctx, const rcConfig& cfg, std::span<const NavInputGeometry* const> sources,
                      rcCompactHeightfield& chf) const;
    bool Erode(rcContext& ctx, const rcConfig& cfg, rcCompactHeightfield& chf, std::string& error) const;
    bool MarkClearanceBands(rcContext& ctx, const std::vector<unsigned char>& uneroded,
                            rcCompactHeightfield& chf) const;
    static bool Partition(rcContext& ctx, const rcConfig& cfg, rcCompactHeightfield& chf, std::string& error);
    static RecastPtr<rcContourSet> TraceContours(rcContext& ctx, const rcConfig& cfg,
                                                 rcCompactHeightfield& chf, std::string& error);
    static RecastPtr<rcPolyMesh> BuildPolygons(rcContext& ctx, const rcConfig& cfg, rcContourSet& contours,
                                               std::string& error);
    static RecastPtr<rcPolyMeshDetail> BuildDetail(rcContext& ctx, const rcConfig& cfg,
                                                   const rcPolyMesh& mesh, const rcCompactHeightfield& chf,
                                                   std::string& error);
    bool MakeTileData(int32_t tileX, int32_t tileZ, const rcConfig& cfg, const rcPolyMesh& mesh,
                      const rcPolyMeshDetail& detail, NavTileData& out, std::string& error) const;

    NavMeshBuildSettings m_settings;
    NavClearance m_clearance;
    int m_borderCells = 0;
};

} // namespace Engine
