#pragma once
// The living enemies sorted into a uniform grid of square cells over the ground plane, so that
// a weapon looking for the nearest enemy within its range reads a few cells instead of the
// whole list.
//
// The answer is the one a scan of the list in order gives: of the enemies whose squared
// distance (in 3D) to the point is at most the squared range, the nearest, and of equals the one
// later in the list. Enemies whose position is not finite are never chosen, and an enemy that
// has died (or gone back to its pool) since the last rebuild is skipped.
//
// The shared grid is rebuilt from the game manager's list once a frame, when the first weapon
// asks. Units move in the navigation step after every update, so all of a frame's searches see
// the positions a scan would; an enemy that appears during the frame's updates is found from the
// next frame on. The arrays are kept between rebuilds: once they have held the largest crowd, a
// rebuild allocates nothing.

#include "platform/core/MathTypes.h"
#include "platform/scene/Ref.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class Enemy;

class EnemyGrid
{
public:
    // Larger than the reach of a weapon with the usual range (the square root of 10).
    static constexpr float DEFAULT_CELL_SIZE = 4.0f;

    explicit EnemyGrid(float cellSize = DEFAULT_CELL_SIZE);

    // The grid the weapons share, rebuilt from the game manager's enemies on the first request of
    // each frame.
    static const EnemyGrid& ForThisFrame();

    void Rebuild(const std::vector<Engine::Ref<Enemy>>& enemies);
    // Null when no living enemy is within reach (and for a range that is negative or NaN).
    Enemy* Nearest(const Engine::Vector3& from, float sqrRange) const;

    size_t Count() const { return m_entries.size(); }
    size_t CellCount() const { return m_cellStart.empty() ? 0 : m_cellStart.size() - 1; }
    float CellSize() const { return m_cellSize; }

private:
    struct Entry
    {
        Engine::Vector3 position;
        uint32_t order; // position in the list the grid was built from
        Engine::Ref<Enemy> enemy;
    };

    void ChooseCells();
    int32_t Column(float x) const;
    int32_t Row(float z) const;
    size_t CellOf(const Engine::Vector3& position) const;

    float m_baseCellSize;
    float m_cellSize;
    float m_minX = 0.0f;
    float m_minZ = 0.0f;
    int32_t m_columns = 0;
    int32_t m_rows = 0;
    std::vector<Entry> m_entries;      // in list order while building
    std::vector<Entry> m_sorted;       // by cell, list order within a cell
    std::vector<uint32_t> m_cellStart; // m_sorted index of each cell's first entry, plus the end
    std::vector<uint32_t> m_cursor;
    int64_t m_builtFrame = -1;
};
