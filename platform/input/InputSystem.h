#pragma once
// The input frame system. At the input step of each frame (4) it drains its sources, in the
// order they were added, and applies their events in order to the frame's input state: pointers
// (the mouse is pointer 0, fingers are 1..MAX_POINTERS-1), keys, focus and screen size. The
// static Input API reads that state.
//
// Per-frame flags: "pressed" and "released" (down and up this frame) hold for exactly the
// frame whose input step saw the event; a press and release in one frame set both. A pointer
// stays in the touch list while held and for the frame it was released or cancelled.
//
// Pointer events for the UI: pointerDown, pointerMoved (held pointers, and the mouse when it
// hovers too), pointerUp and pointerCanceled, each with the pointer id and its screen position,
// sent while events are applied, in event order. A down for a pointer that is still held (its
// release was lost) cancels the old press first. An up, or a move of a finger, for a pointer
// that is not held is ignored.
//
// Focus loss releases everything: held pointers are cancelled (released this frame, phase
// CANCELED, pointerCanceled sent) and held keys go up. It happens where a source's FOCUS_LOST
// event falls in the event order, and also at the start of the next input step when the
// application loses focus or pauses by another path (the window reporting it between frames).
// A source's focus events are passed on to Application.
//
// One process-wide instance. It joins the world when a source is added; a world reset forgets
// the sources, clears the state and drops every listener of the pointer events (the UI
// subscribes again when it registers).

#include "platform/events/Event.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSource.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/scene/FrameSystem.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Engine
{

class InputSystem final : public FrameSystem
{
public:
    static constexpr int32_t MOUSE_POINTER = 0;
    static constexpr int32_t MAX_POINTERS = 11; // the mouse and ten fingers
    // First in the input step, so that systems reading input there (the UI) see this frame's.
    static constexpr int SYSTEM_PRIORITY = -1000;

    static InputSystem& Get();

    // Sources are not owned; a source must be removed before it is destroyed.
    void AddSource(InputSource* source);
    void RemoveSource(InputSource* source);
    bool HasSource(const InputSource* source) const;

    void ProcessInput() override;

    static bool IsValidPointer(int32_t pointerId) { return pointerId >= 0 && pointerId < MAX_POINTERS; }
    bool IsPointerHeld(int32_t pointerId) const;
    bool WasPointerPressed(int32_t pointerId) const;  // went down this frame
    bool WasPointerReleased(int32_t pointerId) const; // went up or was cancelled this frame
    Vector2 PointerPosition(int32_t pointerId) const; // the last known position
    // The position of the pointer that was pressed or moved last (the hovering mouse included).
    Vector2 CurrentPointerPosition() const;

    size_t TouchCount() const { return m_touchList.size(); }
    // The touch at `index` of the list (in press order); fingerId -1 when out of range.
    Touch GetTouch(size_t index) const;

    bool IsKeyHeld(KeyCode key) const { return HasKeyFlag(key, KEY_HELD); }
    bool WasKeyPressed(KeyCode key) const { return HasKeyFlag(key, KEY_PRESSED); }
    bool WasKeyReleased(KeyCode key) const { return HasKeyFlag(key, KEY_RELEASED); }

    // Whether the desktop mouse pointer should be shown (the SDL source applies it).
    bool CursorVisible() const { return m_cursorVisible; }
    void SetCursorVisible(bool visible) { m_cursorVisible = visible; }

    // Pointer events (pointer id, screen position), sent during the input step.
    Event<int32_t, Vector2> pointerDown;
    Event<int32_t, Vector2> pointerMoved;
    Event<int32_t, Vector2> pointerUp;
    Event<int32_t, Vector2> pointerCanceled;

private:
    enum KeyFlag : uint8_t
    {
        KEY_HELD = 1,
        KEY_PRESSED = 2,
        KEY_RELEASED = 4,
    };

    struct Pointer
    {
        Vector2 position{};
        Vector2 frameStartPosition{};
        bool held = false;
        bool pressed = false;
        bool released = false;
        bool canceled = false;
        bool listed = false;
    };

    InputSystem() = default;
    void EnsureResetHook();
    void EnsureRegistered();
    void Clear();
    void OnFocusChanged(bool focused);
    void OnPauseChanged(bool paused);

    void BeginFrameState();
    void Apply(const InputEvent& event);
    void PressPointer(int32_t pointerId, Vector2 position);
    void MovePointer(int32_t pointerId, Vector2 position);
    void ReleasePointer(int32_t pointerId, Vector2 position);
    void CancelPointer(int32_t pointerId);
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    void ReleaseEverything();
    bool HasKeyFlag(KeyCode key, uint8_t flag) const;
    TouchPhase PhaseOf(const Pointer& pointer) const;

    std::vector<InputSource*> m_sources;
    std::vector<InputEvent> m_events; // reused every frame
    std::array<Pointer, MAX_POINTERS> m_pointers{};
    std::vector<int32_t> m_touchList; // pointer ids in press order
    std::array<uint8_t, KEY_CODE_LIMIT> m_keys{};
    int32_t m_currentPointer = MOUSE_POINTER;
    bool m_releasePending = false;
    bool m_applyingEvents = false;
    bool m_cursorVisible = true;
    bool m_registered = false;
    bool m_resetHookAdded = false;
};

} // namespace Engine
