#pragma once

#include <cstdint>

namespace Engine
{

// Names a started routine, to stop it. A handle to a routine that has ended does nothing.
struct RoutineHandle
{
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsNull() const { return index == 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

} // namespace Engine
