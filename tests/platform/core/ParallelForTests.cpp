#include "platform/core/ParallelFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <numeric>
#include <thread>
#include <vector>

using Engine::ParallelFor;

namespace
{

// Every piece runs exactly once, whatever the count, and job after job on the same workers: a
// piece lost or run twice, or a job returning before its last piece, shows in the tallies.
TEST(ParallelForTest, EveryPieceRunsOnceAndTheJobEndsAfterTheLast)
{
    ParallelFor parallel;
    for (size_t count : {0u, 1u, 2u, 7u, 64u, 1000u})
        for (int round = 0; round < 20; ++round)
        {
            std::vector<std::atomic<int>> runs(count);
            parallel.Run(count, [&](size_t i) { runs[i].fetch_add(1, std::memory_order_relaxed); });
            int total = 0;
            for (size_t i = 0; i < count; ++i)
            {
                ASSERT_EQ(runs[i].load(), 1) << "piece " << i << " of " << count << ", round " << round;
                ++total;
            }
            EXPECT_EQ(total, static_cast<int>(count));
        }
}

TEST(ParallelForTest, PiecesShareTheWorkWhenTheMachineHasCores)
{
    if (std::thread::hardware_concurrency() < 2)
        GTEST_SKIP() << "one core: the caller runs every piece";
    ParallelFor parallel;
    std::vector<std::thread::id> who(32);
    // Long enough pieces that the workers, woken at the start, take some of them.
    parallel.Run(who.size(),
                 [&](size_t i)
                 {
                     volatile double sink = 0.0;
                     for (int k = 0; k < 200000; ++k)
                         sink = sink + static_cast<double>(k);
                     who[i] = std::this_thread::get_id();
                 });
    EXPECT_GT(parallel.WorkerCount(), 0u);
    size_t byCaller = 0;
    for (const std::thread::id& id : who)
        byCaller += id == std::this_thread::get_id() ? 1 : 0;
    EXPECT_LT(byCaller, who.size());
}

} // namespace
