/*
 * Stateless index arithmetic that both scene lists use.
 */
#include "framework/gameplay/Levels/LevelLooping.h"

#include <algorithm>

namespace MWGameplay
{

int32_t LoopedLevel(int32_t levelIndex, int32_t loopedLevelBuffer, int32_t length)
{
    if (length <= 0)
        return -1;
    levelIndex = std::max(levelIndex, 0);
    const int32_t buffer = loopedLevelBuffer <= 0 ? length : std::min(loopedLevelBuffer, length);
    if (levelIndex < length)
        return levelIndex;
    // With length 10 and buffer 3, level 10 gives 7, level 12 gives 9, level 13 gives 7 again.
    return (length - buffer) + (levelIndex - length) % buffer;
}

} // namespace MWGameplay
