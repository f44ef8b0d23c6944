#pragma once
// The input state of the current frame, in the shape game code expects. It reads what the input
// system made of this frame's events at the input step (see InputSystem.h).
//
// Mouse buttons are pointers: GetMouseButton(0) is the mouse's left button, GetMouseButton(i)
// for i >= 1 the finger with that id; any other index reads false. The touch list holds the
// mouse too (as finger 0) while its left button is held. Positions are pixels with the origin
// at the bottom left; MousePosition() follows the pointer pressed or moved last.

#include "platform/core/MathTypes.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

#include <cstdint>

namespace Engine
{

class Input
{
public:
    static bool GetKey(KeyCode key);     // held
    static bool GetKeyDown(KeyCode key); // went down this frame
    static bool GetKeyUp(KeyCode key);   // went up this frame

    static bool GetMouseButton(int32_t button);
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButtonUp(int32_t button); // released or cancelled this frame

    static Vector3 MousePosition(); // z is 0
    static Vector2 PointerPosition(int32_t pointerId);

    static int32_t TouchCount();
    // fingerId -1 for an index outside [0, TouchCount()).
    static Touch GetTouch(int32_t index);

    static int32_t ScreenWidth();
    static int32_t ScreenHeight();

    static bool CursorVisible();
    static void SetCursorVisible(bool visible);
};

} // namespace Engine
