#pragma once
// A platform input event in the engine's terms, as input sources hand them to the input
// system. Pointer ids: 0 is the mouse (its left button), 1..InputSystem::MAX_POINTERS-1 are
// fingers. Positions are in pixels with the origin at the bottom left of the screen.

#include "platform/core/MathTypes.h"
#include "platform/input/KeyCode.h"

#include <cstdint>

namespace Engine
{

enum class InputEventKind : int32_t
{
    POINTER_DOWN = 0,
    POINTER_MOVE = 1,
    POINTER_UP = 2,
    POINTER_CANCEL = 3,
    KEY_DOWN = 4,
    KEY_UP = 5,
    FOCUS_LOST = 6,
    FOCUS_GAINED = 7,
    RESIZE = 8,
};

struct InputEvent
{
    InputEventKind kind = InputEventKind::POINTER_MOVE;
    int32_t pointerId = 0;       // pointer events
    Vector2 position{};          // pointer events
    KeyCode key = KeyCode::NONE; // key events
    int32_t width = 0;           // resize: the new screen size in pixels
    int32_t height = 0;

    static InputEvent Pointer(InputEventKind kind, int32_t pointerId, Vector2 position)
    {
        InputEvent event;
        event.kind = kind;
        event.pointerId = pointerId;
        event.position = position;
        return event;
    }
    static InputEvent Key(InputEventKind kind, KeyCode key)
    {
        InputEvent event;
        event.kind = kind;
        event.key = key;
        return event;
    }
    static InputEvent Focus(bool gained)
    {
        InputEvent event;
        event.kind = gained ? InputEventKind::FOCUS_GAINED : InputEventKind::FOCUS_LOST;
        return event;
    }
    static InputEvent Resize(int32_t width, int32_t height)
    {
        InputEvent event;
        event.kind = InputEventKind::RESIZE;
        event.width = width;
        event.height = height;
        return event;
    }
};

} // namespace Engine
