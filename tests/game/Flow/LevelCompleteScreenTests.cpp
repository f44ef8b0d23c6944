#include "game/Flow/LevelCompleteScreen.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
TEST(LevelCompleteScreenTest, TheRewardIsBaseTimesLevelPlusOneWithoutOverflow)
{
    constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
    constexpr int32_t MAX_LEVEL = std::numeric_limits<int32_t>::max();
    struct Case
    {
        int64_t base;
        int32_t level;
        int64_t reward;
    };
    const Case cases[] = {
        {100, 0, 100},
        {100, 1, 200},
        {100, MAX_LEVEL, 100 * (int64_t{MAX_LEVEL} + 1)}, // level + 1 does not wrap in 32 bits
        {MAX / 2, 5, MAX},                                // the product stops at the top
        {-50, 3, 0},                                      // a negative base pays nothing
        {100, -1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelCompleteScreen::RewardFor(c.base, c.level), c.reward)
            << "base " << c.base << ", level " << c.level;
}
} // namespace
