#pragma once
// How a level index that grows without bound maps onto a list of `length` levels: levels past
// the end replay the last `loopedLevelBuffer` entries in turn (0 or less: the whole list).

#include <cstdint>

namespace MWGameplay
{

// The entry for levelIndex; -1 for an empty list. A negative index counts as 0.
int32_t LoopedLevel(int32_t levelIndex, int32_t loopedLevelBuffer, int32_t length);

} // namespace MWGameplay
