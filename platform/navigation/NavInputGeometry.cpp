/*
 * Turns boxes, planes and loose triangles into world-space triangles with areas, and obstacle
 * boxes into ground outlines with a height span. The Add methods append to flat arrays, and
 * BinTiles then reads those to work out the tile range and the triangle list of each tile, which
 * TrianglesInTile looks up. The bins are a snapshot: geometry added later is missing from them
 * until BinTiles runs again.
 */
#include "platform/navigation/NavInputGeometry.h"

#include "platform/core/FiniteCheck.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine
{

namespace
{
Vector3 TransformPoint(const Matrix4x4& m, const Vector3& p)
{
    // The w of 1 applies the translation; the resulting w is dropped without a divide, so the
    // matrix has to be affine.
    return Vector3(m * Vector4(p, 1.0f));
}

// Corners of a box in local space, bit 0 = +x, bit 1 = +y, bit 2 = +z.
std::array<Vector3, 8> BoxCorners(const Matrix4x4& localToWorld, const Vector3& center, const Vector3& size)
{
    Vector3 half = glm::abs(size) * 0.5f;
    std::array<Vector3, 8> corners{};
    for (int i = 0; i < 8; ++i)
    {
        Vector3 local(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
        corners[static_cast<size_t>(i)] = TransformPoint(localToWorld, center + local);
    }
    return corners;
}

// Twice the signed area of o, a, b on the ground. With (x, z) points (0,0), (1,0), (0,1) it is 1;
// swapping the last two gives -1, and points in line give 0.
float Cross2D(const Vector3& o, const Vector3& a, const Vector3& b)
{
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
}

// Convex hull on the ground plane (monotone chain); returns the number of outline points.
int32_t GroundHull(std::array<Vector3, 8> points, std::array<Vector3, 8>& hull)
{
    // An upright box puts its corners on the ground in pairs. Sorting makes each pair neighbours,
    // and the <= 0 tests below then drop the repeats along with points in line.
    std::sort(points.begin(), points.end(),
              [](const Vector3& a, const Vector3& b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    std::array<Vector3, 16> chain{};
    int k = 0;
    for (int i = 0; i < 8; ++i)
    {
        while (k >= 2 && Cross2D(chain[k - 2], chain[k - 1], points[i]) <= 0.0f)
            --k;
        chain[k++] = points[i];
    }
    // The way back starts at index 6 because point 7 already ends the first chain; the lower limit
    // keeps the pops from eating into that chain.
    for (int i = 6, lower = k + 1; i >= 0; --i)
    {
        while (k >= lower && Cross2D(chain[k - 2], chain[k - 1], points[i]) <= 0.0f)
            --k;
        chain[k++] = points[i];
    }
    // The walk closes on its starting point, which is not counted twice: an upright box ends with
    // k = 5 and gives 4 points.
    int32_t count = std::min(k - 1, 8);
    for (int32_t i = 0; i < count; ++i)
        hull[static_cast<size_t>(i)] = chain[static_cast<size_t>(i)];
    return count;
}
} // namespace

void NavInputGeometry::Clear()
{
    m_vertices.clear();
    m_areas.clear();
    m_obstacles.clear();
    m_solids.clear();
    m_bins.clear();
    m_tiles = NavTileRange{};
    m_boundsMin = m_boundsMax = Vector3(0.0f);
}

void NavInputGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, uint8_t area)
{
    if (!IsFinite(a) || !IsFinite(b) || !IsFinite(c))
        return;
    // The cross product's length is twice the triangle's area.
    if (glm::length(glm::cross(b - a, c - a)) < 1e-8f)
        return;
    // The first triangle has to start the bounds, or their initial zeros would pull the world
    // origin in.
    if (m_areas.empty())
        m_boundsMin = m_boundsMax = a;
    for (const Vector3& v : {a, b, c})
    {
        m_boundsMin = glm::min(m_boundsMin, v);
        m_boundsMax = glm::max(m_boundsMax, v);
        m_vertices.push_back(v);
    }
    m_areas.push_back(area);
}

void NavInputGeometry::AddBox(const Matrix4x4& localToWorld, const Vector3& center, const Vector3& size,
                              uint8_t area)
{
    auto c = BoxCorners(localToWorld, center, size);
    const size_t before = m_areas.size();
    // Two triangles per face, by corner bits.
    static constexpr int FACES[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                        {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& f : FACES)
    {
        AddTriangle(c[f[0]], c[f[1]], c[f[2]], area);
        AddTriangle(c[f[0]], c[f[2]], c[f[3]], area);
    }
    // A box whose triangles were all dropped leaves no solid either.
    if (m_areas.size() == before)
        return;
    NavSolidBox solid;
    // The centre is folded into the matrix, so in this local space the box sits around the origin.
    // Any scale is in the matrix too, which is why half stays unscaled.
    solid.worldToLocal = glm::inverse(localToWorld * glm::translate(Matrix4x4(1.0f), center));
    solid.half = glm::abs(size) * 0.5f;
    solid.boundsMin = solid.boundsMax = c[0];
    for (const Vector3& v : c)
    {
        solid.boundsMin = glm::min(solid.boundsMin, v);
        solid.boundsMax = glm::max(solid.boundsMax, v);
    }
    m_solids.push_back(solid);
}

void NavInputGeometry::AddPlane(const Matrix4x4& localToWorld, const Vector3& center, const Vector2& size,
                                uint8_t area)
{
    // The second size component runs along local z: a size of (4, 2) reaches 2 either way in x and
    // 1 in z.
    Vector2 half = glm::abs(size) * 0.5f;
    Vector3 a = TransformPoint(localToWorld, center + Vector3(-half.x, 0.0f, -half.y));
    Vector3 b = TransformPoint(localToWorld, center + Vector3(half.x, 0.0f, -half.y));
    Vector3 c = TransformPoint(localToWorld, center + Vector3(half.x, 0.0f, half.y));
    Vector3 d = TransformPoint(localToWorld, center + Vector3(-half.x, 0.0f, half.y));
    AddTriangle(a, c, b, area);
    AddTriangle(a, d, c, area);
}

void NavInputGeometry::AddObstacleBox(const Matrix4x4& localToWorld, const Vector3& center,
                                      const Vector3& size)
{
    auto corners = BoxCorners(localToWorld, center, size);
    // This has to come before GroundHull, since NaN coordinates would break the ordering std::sort
    // relies on.
    for (const Vector3& v : corners)
        if (!IsFinite(v))
            return;
    NavObstacle obstacle;
    // A tilted box becomes an upright prism: the outline of all its corners, over their full
    // height span. Seen edge-on it gives fewer than 3 points and is dropped.
    obstacle.count = GroundHull(corners, obstacle.outline);
    if (obstacle.count < 3)
        return;
    obstacle.boundsMin = obstacle.boundsMax = corners[0];
    for (const Vector3& v : corners)
    {
        obstacle.boundsMin = glm::min(obstacle.boundsMin, v);
        obstacle.boundsMax = glm::max(obstacle.boundsMax, v);
    }
    obstacle.minY = obstacle.boundsMin.y;
    obstacle.maxY = obstacle.boundsMax.y;
    m_obstacles.push_back(obstacle);
}

void NavInputGeometry::BinTiles(float tileWidth, float margin)
{
    m_bins.clear();
    m_tiles = NavTileRange{};
    // Written as a negated comparison so that a NaN width is refused too; the old bins are already
    // gone by then.
    if ((m_areas.empty() && m_obstacles.empty()) || !(tileWidth > 0.0f))
        return;
    // Floor, not a plain cast, which rounds toward zero: at width 10, -3 belongs to tile -1, not
    // 0.
    auto tileOf = [tileWidth](float coordinate)
    { return static_cast<int32_t>(std::floor(coordinate / tileWidth)); };
    // The tiles this geometry changes: where its triangles are and where its obstacles cut.
    bool first = m_areas.empty();
    // Without triangles these bounds are only zeros, so the first obstacle replaces them instead
    // of merging.
    Vector3 lo = m_boundsMin;
    Vector3 hi = m_boundsMax;
    for (const NavObstacle& obstacle : m_obstacles)
    {
        lo = first ? obstacle.boundsMin : glm::min(lo, obstacle.boundsMin);
        hi = first ? obstacle.boundsMax : glm::max(hi, obstacle.boundsMax);
        first = false;
    }
    // This is one rectangle around everything, obstacles included, so a tile inside it may have no
    // triangles.
    m_tiles.minX = tileOf(lo.x - margin);
    m_tiles.minZ = tileOf(lo.z - margin);
    m_tiles.maxX = tileOf(hi.x + margin);
    m_tiles.maxZ = tileOf(hi.z + margin);
    // At width 10 and margin 1, a triangle from x = 8 to 9.5 covers 7 to 10.5 and is listed in
    // tiles 0 and 1.
    for (size_t t = 0; t < m_areas.size(); ++t)
    {
        const Vector3* v = Triangle(t);
        Vector3 lo = glm::min(glm::min(v[0], v[1]), v[2]);
        Vector3 hi = glm::max(glm::max(v[0], v[1]), v[2]);
        for (int32_t x = tileOf(lo.x - margin); x <= tileOf(hi.x + margin); ++x)
            for (int32_t z = tileOf(lo.z - margin); z <= tileOf(hi.z + margin); ++z)
                m_bins[TileKey(x, z)].push_back(static_cast<int32_t>(t));
    }
}

// The returned pointer holds only until the next BinTiles or Clear.
const std::vector<int32_t>* NavInputGeometry::TrianglesInTile(int32_t tileX, int32_t tileZ) const
{
    auto it = m_bins.find(TileKey(tileX, tileZ));
    return it == m_bins.end() ? nullptr : &it->second;
}

} // namespace Engine
