/*
 * Files points into hashed square cells so that a query reads only nearby ones. Build must run
 * again whenever points move, because the grid keeps copies.
 */
#include "framework/gameplay/Flocking/FlockNeighbourGrid.h"

#include <bit>
#include <cmath>

namespace MWGameplay
{

void FlockNeighbourGrid::Build(std::span<const Point> points, float cellSize)
{
    m_points.clear();
    m_cells.clear();
    // The points are already cleared here, so a query on a refused size returns before it reads
    // the bucket table.
    if (!(cellSize > 0.0f) || !std::isfinite(cellSize))
    {
        m_cellSize = 0.0f;
        m_inverseCellSize = 0.0f;
        return;
    }
    m_cellSize = cellSize;
    m_inverseCellSize = 1.0f / cellSize;

    const size_t count = points.size();
    // A power of two lets the mask replace a modulo: 20 points ask for 40 buckets and get 64, mask
    // 63.
    const uint32_t buckets = std::bit_ceil(std::max<uint32_t>(MIN_BUCKETS, static_cast<uint32_t>(count * 2)));
    m_bucketMask = buckets - 1;

    // A counting sort by bucket: count, turn the counts into starts, then place.
    m_bucketStart.assign(buckets + 1, 0u);
    m_bucketOf.resize(count);
    for (size_t i = 0; i < count; ++i)
    {
        const uint32_t bucket = Bucket(CellAt(points[i].x, points[i].z));
        m_bucketOf[i] = bucket;
        // Counting one place ahead makes the running sum yield starts: counts 2, 0, 1 become 0, 2,
        // 2, 3.
        ++m_bucketStart[bucket + 1];
    }
    for (uint32_t b = 0; b < buckets; ++b)
        m_bucketStart[b + 1] += m_bucketStart[b];
    m_cursor.assign(m_bucketStart.begin(), m_bucketStart.end() - 1);
    m_points.resize(count);
    m_cells.resize(count);
    for (size_t i = 0; i < count; ++i)
    {
        const uint32_t slot = m_cursor[m_bucketOf[i]]++;
        m_points[slot] = points[i];
        m_cells[slot] = CellAt(points[i].x, points[i].z);
    }
}

int32_t FlockNeighbourGrid::CellCoordinate(float v) const
{
    // Floor, not truncation, which would merge the cells on both sides of zero.
    const float cell = std::floor(v * m_inverseCellSize);
    // Written so that NaN lands on the lower border too.
    if (!(cell > static_cast<float>(-CELL_LIMIT)))
        return -CELL_LIMIT;
    if (cell > static_cast<float>(CELL_LIMIT))
        return CELL_LIMIT;
    return static_cast<int32_t>(cell);
}

uint32_t FlockNeighbourGrid::Bucket(const Cell& cell) const
{
    // Two large odd multipliers spread neighbouring cells over the table.
    const uint32_t hash =
        static_cast<uint32_t>(cell.x) * 73856093u ^ static_cast<uint32_t>(cell.z) * 19349663u;
    return hash & m_bucketMask;
}

} // namespace MWGameplay
