#include "game/Weapons/EnemyGrid.h"

#include "game/Enemies/Enemy.h"
#include "game/Flow/GameManager.h"
#include "platform/core/FiniteCheck.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// The grid never has more cells than this, or twice the enemies if that is more: enemies spread
// far apart make the cells larger instead.
constexpr double MIN_CELL_LIMIT = 64.0;
// The cells read around a point reach a little beyond the range, so that rounding in the cell
// arithmetic can never leave out an enemy that the distance test would take.
constexpr float REACH_MARGIN_FACTOR = 1e-4f;
constexpr float REACH_MARGIN = 1e-3f;

float SqrDistance(const Engine::Vector3& from, const Engine::Vector3& to)
{
    return Engine::Vec3::SqrMagnitude(to - from);
}

// The cell index along one axis, limited to the grid (NaN and negative give the first cell).
int32_t Clamp(double index, int32_t count)
{
    if (!(index >= 0.0))
        return 0;
    if (index >= static_cast<double>(count))
        return count - 1;
    return static_cast<int32_t>(index);
}
} // namespace

EnemyGrid::EnemyGrid(float cellSize)
    : m_baseCellSize(std::isfinite(cellSize) && cellSize > 0.0f ? cellSize : DEFAULT_CELL_SIZE),
      m_cellSize(m_baseCellSize)
{
}

const EnemyGrid& EnemyGrid::ForThisFrame()
{
    static EnemyGrid s_grid;
    static const bool s_hooked = []
    {
        Engine::World::Get().AddResetHook(
            []
            {
                s_grid.m_builtFrame = -1;
                s_grid.m_entries.clear();
                s_grid.m_sorted.clear();
                s_grid.m_cellStart.clear();
            });
        return true;
    }();
    (void)s_hooked;
    const int64_t frame = Engine::Time::FrameCount();
    if (s_grid.m_builtFrame != frame)
    {
        static const std::vector<Engine::Ref<Enemy>> NONE;
        s_grid.Rebuild(GameManager::Exist() ? GameManager::Instance()->Enemies() : NONE);
        s_grid.m_builtFrame = frame;
    }
    return s_grid;
}

void EnemyGrid::Rebuild(const std::vector<Engine::Ref<Enemy>>& enemies)
{
    m_entries.clear();
    for (size_t i = 0; i < enemies.size(); ++i)
    {
        const Enemy* enemy = enemies[i].Get();
        if (!enemy)
            continue;
        const Engine::Vector3 position = enemy->GetTransform()->Position();
        if (Engine::IsFinite(position))
            m_entries.push_back(Entry{position, static_cast<uint32_t>(i), enemies[i]});
    }
    ChooseCells();

    // A counting sort by cell keeps list order within each cell.
    m_cellStart.assign(static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows) + 1, 0);
    for (const Entry& entry : m_entries)
        ++m_cellStart[CellOf(entry.position) + 1];
    for (size_t cell = 1; cell < m_cellStart.size(); ++cell)
        m_cellStart[cell] += m_cellStart[cell - 1];
    m_cursor.assign(m_cellStart.begin(), m_cellStart.end() - 1);
    m_sorted.resize(m_entries.size());
    for (const Entry& entry : m_entries)
        m_sorted[m_cursor[CellOf(entry.position)]++] = entry;
}

void EnemyGrid::ChooseCells()
{
    m_cellSize = m_baseCellSize;
    if (m_entries.empty())
    {
        m_columns = m_rows = 1;
        return;
    }
    float maxX = m_entries.front().position.x;
    float maxZ = m_entries.front().position.z;
    m_minX = maxX;
    m_minZ = maxZ;
    for (const Entry& entry : m_entries)
    {
        m_minX = std::min(m_minX, entry.position.x);
        m_minZ = std::min(m_minZ, entry.position.z);
        maxX = std::max(maxX, entry.position.x);
        maxZ = std::max(maxZ, entry.position.z);
    }
    const double width = static_cast<double>(maxX) - m_minX;
    const double depth = static_cast<double>(maxZ) - m_minZ;
    const double limit = std::max(MIN_CELL_LIMIT, 2.0 * static_cast<double>(m_entries.size()));
    // Room for the most cells this crowd can have, so that a crowd spreading out allocates nothing.
    m_cellStart.reserve(static_cast<size_t>(limit) + 1);
    m_cursor.reserve(static_cast<size_t>(limit));
    for (;;)
    {
        const double columns = std::floor(width / m_cellSize) + 1.0;
        const double rows = std::floor(depth / m_cellSize) + 1.0;
        if (columns * rows <= limit)
        {
            m_columns = static_cast<int32_t>(columns);
            m_rows = static_cast<int32_t>(rows);
            return;
        }
        m_cellSize *= 2.0f;
    }
}

int32_t EnemyGrid::Column(float x) const
{
    return Clamp(std::floor((static_cast<double>(x) - m_minX) / m_cellSize), m_columns);
}

int32_t EnemyGrid::Row(float z) const
{
    return Clamp(std::floor((static_cast<double>(z) - m_minZ) / m_cellSize), m_rows);
}

size_t EnemyGrid::CellOf(const Engine::Vector3& position) const
{
    return static_cast<size_t>(Row(position.z)) * static_cast<size_t>(m_columns) +
           static_cast<size_t>(Column(position.x));
}

Enemy* EnemyGrid::Nearest(const Engine::Vector3& from, float sqrRange) const
{
    if (m_sorted.empty() || !Engine::IsFinite(from) || !(sqrRange >= 0.0f))
        return nullptr;
    float reach = std::sqrt(sqrRange);
    reach += reach * REACH_MARGIN_FACTOR + REACH_MARGIN;
    const int32_t firstColumn = Column(from.x - reach);
    const int32_t lastColumn = Column(from.x + reach);
    const int32_t firstRow = Row(from.z - reach);
    const int32_t lastRow = Row(from.z + reach);

    Enemy* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    uint32_t bestOrder = 0;
    for (int32_t row = firstRow; row <= lastRow; ++row)
    {
        const size_t rowStart = static_cast<size_t>(row) * static_cast<size_t>(m_columns);
        const uint32_t begin = m_cellStart[rowStart + static_cast<size_t>(firstColumn)];
        const uint32_t end = m_cellStart[rowStart + static_cast<size_t>(lastColumn) + 1];
        for (uint32_t i = begin; i < end; ++i)
        {
            const Entry& entry = m_sorted[i];
            const float d = SqrDistance(from, entry.position);
            if (!(d <= sqrRange))
                continue;
            // As the list scan does: an equal distance later in the list takes over.
            if (nearest && (d > best || (d == best && entry.order < bestOrder)))
                continue;
            Enemy* enemy = entry.enemy.Get();
            if (!enemy || !enemy->IsAlive())
                continue;
            nearest = enemy;
            best = d;
            bestOrder = entry.order;
        }
    }
    return nearest;
}
