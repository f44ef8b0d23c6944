#pragma once
// The times routine waits are measured against, as the frame loop reads them at the start of a
// frame: the frame number, game (scaled) time and real time, in seconds.

#include <cstdint>

namespace Engine
{

struct RoutineTime
{
    int64_t frame = 0;
    double scaled = 0.0;
    double real = 0.0;
};

} // namespace Engine
