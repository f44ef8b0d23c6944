/*
 * A static front that stores nothing: key, pointer, touch and cursor calls go to the shared
 * InputSystem, and size queries go to Screen. SetCursorVisible is the one call here that changes
 * state; the others only ask.
 */
#include "platform/input/Input.h"

#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"

namespace Engine
{

bool Input::GetKey(KeyCode key)
{
    return InputSystem::Get().IsKeyHeld(key);
}

bool Input::GetKeyDown(KeyCode key)
{
    return InputSystem::Get().WasKeyPressed(key);
}

bool Input::GetKeyUp(KeyCode key)
{
    return InputSystem::Get().WasKeyReleased(key);
}

bool Input::GetMouseButton(int32_t button)
{
    return InputSystem::Get().IsPointerHeld(button);
}

bool Input::GetMouseButtonDown(int32_t button)
{
    return InputSystem::Get().WasPointerPressed(button);
}

bool Input::GetMouseButtonUp(int32_t button)
{
    return InputSystem::Get().WasPointerReleased(button);
}

Vector3 Input::MousePosition()
{
    const Vector2 position = InputSystem::Get().CurrentPointerPosition();
    return Vector3{position.x, position.y, 0.0f};
}

Vector2 Input::PointerPosition(int32_t pointerId)
{
    return InputSystem::Get().PointerPosition(pointerId);
}

int32_t Input::TouchCount()
{
    // Cast to the signed type that GetTouch takes, so that callers can loop with one index type.
    return static_cast<int32_t>(InputSystem::Get().TouchCount());
}

Touch Input::GetTouch(int32_t index)
{
    // Checked before the cast, because -1 as size_t would become the largest possible index; the
    // upper bound is left to InputSystem.
    if (index < 0)
        return Touch{};
    return InputSystem::Get().GetTouch(static_cast<size_t>(index));
}

int32_t Input::ScreenWidth()
{
    return Screen::Width();
}

int32_t Input::ScreenHeight()
{
    return Screen::Height();
}

bool Input::CursorVisible()
{
    return InputSystem::Get().CursorVisible();
}

void Input::SetCursorVisible(bool visible)
{
    InputSystem::Get().SetCursorVisible(visible);
}

} // namespace Engine
