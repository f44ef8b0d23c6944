#pragma once
// A uniform grid over the ground plane (x, z) for "who is near this point" questions: points are
// filed by square cells of a given size, and a query visits the points of the 3 x 3 cells around
// a position, so every point closer than one cell size (on each axis) is visited, each once.
//
// Cells are hashed into a bucket table of at least twice as many buckets as points; a bucket
// may hold points of several cells, which a query tells apart by their cell coordinates. The
// storage only grows: once it has held as many points as a frame brings, building it again and
// querying it allocate nothing.

#include "platform/scene/ObjectId.h"

#include <cstdint>
#include <span>
#include <vector>

namespace MWGameplay
{

class FlockNeighbourGrid
{
public:
    struct Point
    {
        Engine::ObjectId id; // whose point it is, for the caller to skip itself
        float x = 0.0f;
        float z = 0.0f;
    };

    // Cell coordinates stay within +-CELL_LIMIT, so that a neighbour's coordinate cannot
    // overflow; points farther out than that share the border cells.
    static constexpr int32_t CELL_LIMIT = 1 << 30;
    static constexpr uint32_t MIN_BUCKETS = 16;

    // Files the points by cells of cellSize. A cell size that is not a positive finite number
    // gives an empty grid.
    void Build(std::span<const Point> points, float cellSize);

    // Calls visit(const Point&) for every point in the cells next to (x, z) and its own.
    template <class Visit> void ForEachNear(float x, float z, Visit&& visit) const;

    size_t Size() const { return m_points.size(); }
    float CellSize() const { return m_cellSize; }

private:
    struct Cell
    {
        int32_t x = 0;
        int32_t z = 0;
        friend bool operator==(const Cell&, const Cell&) = default;
    };

    Cell CellAt(float x, float z) const { return {CellCoordinate(x), CellCoordinate(z)}; }
    int32_t CellCoordinate(float v) const;
    uint32_t Bucket(const Cell& cell) const;

    float m_cellSize = 0.0f;
    float m_inverseCellSize = 0.0f;
    uint32_t m_bucketMask = 0;
    std::vector<Point> m_points;         // ordered by bucket
    std::vector<Cell> m_cells;           // the cell of each of m_points
    std::vector<uint32_t> m_bucketStart; // m_points[m_bucketStart[b], m_bucketStart[b + 1]) lie in b
    std::vector<uint32_t> m_cursor;      // per bucket, while filing
    std::vector<uint32_t> m_bucketOf;    // per input point, while filing
};

template <class Visit> void FlockNeighbourGrid::ForEachNear(float x, float z, Visit&& visit) const
{
    if (m_points.empty())
        return;
    const Cell centre = CellAt(x, z);
    for (int32_t dz = -1; dz <= 1; ++dz)
    {
        for (int32_t dx = -1; dx <= 1; ++dx)
        {
            const Cell cell{centre.x + dx, centre.z + dz};
            const uint32_t bucket = Bucket(cell);
            for (uint32_t i = m_bucketStart[bucket]; i < m_bucketStart[bucket + 1]; ++i)
                if (m_cells[i] == cell)
                    visit(m_points[i]);
        }
    }
}

} // namespace MWGameplay
