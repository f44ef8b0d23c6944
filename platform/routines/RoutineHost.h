#pragma once
// What the scheduler keeps inside each object that hosts routines: the head of that host's list
// of routines, so that the host's routines stop without a search. The scene graph's behaviours
// each hold one; the scheduler needs nothing else of them.

#include <cstdint>

namespace Engine
{

class RoutineHost
{
public:
    RoutineHost() = default;
    RoutineHost(const RoutineHost&) = delete;
    RoutineHost& operator=(const RoutineHost&) = delete;

private:
    friend class RoutineScheduler;
    uint32_t m_head = 0; // first of this host's routines in the scheduler, 0 for none
};

} // namespace Engine
