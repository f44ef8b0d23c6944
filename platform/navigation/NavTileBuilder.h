#pragma once
// Builds one tile of the navigation mesh with Recast: rasterise the tile's triangles (plus a
// border, so that neighbouring tiles meet), cut out the obstacles, erode for the smallest agent
// radius, band the rest by the wider radii (see NavClearance), and turn the result into Detour
// tile data.

#include "platform/navigation/NavClearance.h"
#include "platform/navigation/NavInputGeometry.h"
#include "platform/navigation/NavMeshBuildSettings.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class rcContext;
struct rcCompactHeightfield;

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

    float TileWidth() const { return static_cast<float>(m_settings.m_tileSize) * m_settings.m_cellSize; }
    // How far outside its square a tile reads geometry, in metres.
    float BorderWidth() const { return static_cast<float>(m_borderCells) * m_settings.m_cellSize; }

    // Builds tile (tileX, tileZ) from the triangles of `inputs`, cutting out the obstacles of
    // every geometry in `obstacleSources`. Empty data when nothing there is walkable; false with
    // `error` set when Recast or Detour failed.
    bool Build(int32_t tileX, int32_t tileZ, std::span<const NavTileInput> inputs,
               std::span<const NavInputGeometry* const> obstacleSources, NavTileData& out,
               std::string& error) const;

private:
    bool MarkClearanceBands(rcContext& ctx, const std::vector<unsigned char>& uneroded,
                            rcCompactHeightfield& chf) const;

    NavMeshBuildSettings m_settings;
    NavClearance m_clearance;
    int m_borderCells = 0;
};

} // namespace Engine
