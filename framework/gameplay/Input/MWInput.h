#pragma once
// Per-finger pointer queries through the core (finger 0 is the mouse's left button, 1 and up the
// fingers). False before the core has started.

#include <cstdint>

namespace MWGameplay
{

class MWInput
{
public:
    static bool GetMouseButtonDown(int32_t fingerIndex);
    static bool GetMouseButton(int32_t fingerIndex);
    static bool GetMouseButtonUp(int32_t fingerIndex);
};

} // namespace MWGameplay
