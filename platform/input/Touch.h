#pragma once
// One pointer of the frame's touch list: a finger on the screen, or the mouse while its left
// button is held (the mouse is finger 0, fingers of a touch screen are 1 and up). Positions are
// in pixels with the origin at the bottom left of the screen.

#include "platform/core/MathTypes.h"

#include <cstdint>

namespace Engine
{

enum class TouchPhase : int32_t
{
    BEGAN = 0,      // went down this frame
    MOVED = 1,      // held, and moved since the last frame
    STATIONARY = 2, // held, and did not move
    ENDED = 3,      // lifted this frame
    CANCELED = 4,   // taken away this frame (focus loss, a press that lost its release)
};

struct Touch
{
    int32_t fingerId = -1; // -1: no such touch
    Vector2 position{};
    Vector2 deltaPosition{}; // since the last frame
    TouchPhase phase = TouchPhase::CANCELED;
};

} // namespace Engine
