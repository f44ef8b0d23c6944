// The grid's query: every point within one cell size on each axis is visited exactly once,
// whatever the hash table mixes together, and odd input (no cell size, far or NaN coordinates)
// neither crashes nor visits twice.

#include "framework/gameplay/Flocking/FlockNeighbourGrid.h"
#include "platform/core/RandomGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
using MWGameplay::FlockNeighbourGrid;
using Point = FlockNeighbourGrid::Point;

Point At(uint32_t index, float x, float z)
{
    return {Engine::ObjectId{index, 1u}, x, z};
}

// How often each point was visited from (x, z).
std::vector<int> Visits(const FlockNeighbourGrid& grid, size_t count, float x, float z)
{
    std::vector<int> visits(count, 0);
    grid.ForEachNear(x, z, [&](const Point& p) { ++visits[p.id.index]; });
    return visits;
}

TEST(FlockNeighbourGridTest, VisitsEveryPointWithinACellOnceAndNothingFarOff)
{
    constexpr float CELL = 5.0f;
    Engine::RandomGenerator random(99u);
    std::vector<Point> points;
    for (uint32_t i = 0; i < 300; ++i)
        points.push_back(At(i, random.Range(-60.0f, 60.0f), random.Range(-60.0f, 60.0f)));
    points.push_back(At(300, 5.0f, -5.0f)); // on cell borders
    points.push_back(At(301, 0.0f, 0.0f));
    FlockNeighbourGrid grid;
    // Built twice: the second build reuses the storage and must not keep anything of the first.
    grid.Build(points, 2.0f);
    grid.Build(points, CELL);
    ASSERT_EQ(grid.Size(), points.size());

    for (int q = 0; q < 60; ++q)
    {
        const float x = q < 50 ? random.Range(-70.0f, 70.0f) : 5.0f * (q - 55);
        const float z = q < 50 ? random.Range(-70.0f, 70.0f) : -4.999f;
        const std::vector<int> visits = Visits(grid, points.size(), x, z);
        for (const Point& p : points)
        {
            const float dx = std::abs(p.x - x), dz = std::abs(p.z - z);
            const int seen = visits[p.id.index];
            ASSERT_LE(seen, 1) << "point " << p.id.index;
            if (dx < CELL && dz < CELL)
            {
                ASSERT_EQ(seen, 1) << "point " << p.id.index << " near (" << x << ", " << z << ")";
            }
            if (dx >= 2.0f * CELL || dz >= 2.0f * CELL)
            {
                ASSERT_EQ(seen, 0) << "point " << p.id.index;
            }
        }
    }
}

TEST(FlockNeighbourGridTest, OddInputNeitherCrashesNorVisitsTwice)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float huge = 3e38f;
    const std::vector<Point> points = {At(0, nan, 0.0f), At(1, huge, -huge), At(2, huge, -huge),
                                       At(3, 0.0f, 0.0f)};
    FlockNeighbourGrid grid;
    for (float cell : {0.0f, -1.0f, nan, std::numeric_limits<float>::infinity()})
    {
        grid.Build(points, cell);
        EXPECT_EQ(grid.Size(), 0u) << "no usable cell size, no points";
        EXPECT_EQ(Visits(grid, points.size(), 0.0f, 0.0f), std::vector<int>(points.size(), 0));
    }
    grid.Build(points, 1.0f);
    EXPECT_EQ(Visits(grid, points.size(), huge, -huge), (std::vector<int>{0, 1, 1, 0}));
    EXPECT_EQ(Visits(grid, points.size(), 0.5f, 0.5f), (std::vector<int>{0, 0, 0, 1}));
    for (int seen : Visits(grid, points.size(), nan, nan))
        EXPECT_LE(seen, 1);
}

} // namespace
