#pragma once
// What a pointer handler is told about the pointer. The event system owns one record per
// pointer and reuses it: handlers read it during the call and do not keep it. Positions are
// screen pixels, origin at the lower left, y up.

#include "platform/core/MathTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

#include <cstdint>

namespace Engine
{

struct PointerEventData
{
    int32_t pointerId = 0;
    Vector2 position{0.0f, 0.0f};
    Vector2 pressPosition{0.0f, 0.0f};
    Vector2 delta{0.0f, 0.0f}; // since the pointer's previous event
    bool dragging = false;
    // Cleared when a drag on another element takes the press over; a handler may clear it too.
    bool eligibleForClick = false;
    Ref<GameObject> pointerCurrentRaycast; // the raycast target under the pointer now
    Ref<GameObject> pointerPressRaycast;   // the raycast target the press landed on
    Ref<GameObject> pointerPress;          // the object that got the down (and gets the up)
    Ref<GameObject> pointerClick;          // the object that gets the click
    Ref<GameObject> pointerDrag;           // the object that gets the drag events
    Ref<GameObject> pointerEnter;          // the object the pointer hovers (enter/exit)
};

} // namespace Engine
