#pragma once
// The world-space input of one surface's part of the navigation mesh: triangles of walkable (or
// blocking) geometry, each with its authored area, and obstacle volumes to cut out. Triangles
// are sorted into the tiles their bounds touch, so a tile build reads only its own.

#include "platform/core/MathTypes.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine
{

// An obstacle: a convex outline on the ground plane (x, z) and the heights it spans.
struct NavObstacle
{
    std::array<Vector3, 8> outline{};
    int32_t count = 0;
    float minY = 0.0f;
    float maxY = 0.0f;
    Vector3 boundsMin{0.0f};
    Vector3 boundsMax{0.0f};
};

// A solid box: its triangles give its surface, and its inside is filled as well (a closed
// surface alone would leave a walkable floor inside a crate).
struct NavSolidBox
{
    Matrix4x4 worldToLocal{1.0f};
    Vector3 half{0.0f};
    Vector3 boundsMin{0.0f};
    Vector3 boundsMax{0.0f};
};

// A rectangle of tiles, inclusive; empty when maxX < minX.
struct NavTileRange
{
    int32_t minX = 0;
    int32_t minZ = 0;
    int32_t maxX = -1;
    int32_t maxZ = -1;

    bool IsEmpty() const { return maxX < minX || maxZ < minZ; }
};

class NavInputGeometry
{
public:
    void Clear();

    // Degenerate and non-finite triangles are dropped.
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, uint8_t area);
    void AddBox(const Matrix4x4& localToWorld, const Vector3& center, const Vector3& size, uint8_t area);
    void AddPlane(const Matrix4x4& localToWorld, const Vector3& center, const Vector2& size, uint8_t area);
    void AddObstacleBox(const Matrix4x4& localToWorld, const Vector3& center, const Vector3& size);

    size_t TriangleCount() const { return m_areas.size(); }
    const Vector3* Triangle(size_t index) const { return &m_vertices[index * 3]; }
    uint8_t Area(size_t index) const { return m_areas[index]; }
    const std::vector<NavObstacle>& Obstacles() const { return m_obstacles; }
    const std::vector<NavSolidBox>& Solids() const { return m_solids; }
    bool IsEmpty() const { return m_areas.empty(); }
    const Vector3& BoundsMin() const { return m_boundsMin; }
    const Vector3& BoundsMax() const { return m_boundsMax; }

    // Sorts the triangles into tiles of the given width (a triangle goes to every tile whose
    // square, grown by `margin`, its bounds touch).
    void BinTiles(float tileWidth, float margin);
    // The triangles of one tile (null when none), and the tiles that have any.
    const std::vector<int32_t>* TrianglesInTile(int32_t tileX, int32_t tileZ) const;
    const NavTileRange& Tiles() const { return m_tiles; }

    static int64_t TileKey(int32_t tileX, int32_t tileZ)
    {
        return (static_cast<int64_t>(tileX) << 32) | static_cast<uint32_t>(tileZ);
    }

private:
    std::vector<Vector3> m_vertices; // three per triangle
    std::vector<uint8_t> m_areas;
    std::vector<NavObstacle> m_obstacles;
    std::vector<NavSolidBox> m_solids;
    Vector3 m_boundsMin{0.0f};
    Vector3 m_boundsMax{0.0f};
    std::unordered_map<int64_t, std::vector<int32_t>> m_bins;
    NavTileRange m_tiles;
};

} // namespace Engine
