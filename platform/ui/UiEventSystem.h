#pragma once
// Turns pointer input into UI events. The input system calls the entry points at the input
// step of the frame (step 4) with each pointer's id and its position in screen pixels (origin
// at the lower left, y up); tests call them directly.
//
// Rules:
// - A down goes to the first object with a down handler, from the topmost raycast target under
//   the pointer up through its parents (see CanvasSystem for "topmost", CanvasGroup for the
//   groups' effect).
// - The up goes to the object that got the down (or, when nothing took the down, to the click
//   handler it was pressed on), wherever the pointer is released; not if that object has been
//   deactivated meanwhile.
// - A click follows the up when the pointer is released over the same click handler it was
//   pressed on.
// - A drag starts once a pressed pointer has moved at least the drag threshold from where it
//   was pressed, on the drag handler found at the press: begin-drag and drag on that move, drag
//   on every later move, end-drag on release. When the drag handler is not the object that got
//   the down, the down's object gets its up at once and no click follows.
// - Enter and exit follow the first enter handler under the pointer; a finger (any id but
//   MOUSE_POINTER_ID) leaves when it is lifted.
// - A down for a pointer that is already down first releases it (with no click): its up was
//   lost. CancelAll releases every pointer that way, for a lost focus, a pause or cancelled
//   touches.
// - Selection: a down selects the first interactable button from its target up through the
//   parents, or nothing when there is none (a press on empty space deselects). The selection
//   is made before the down is sent, so that anything reading it later in the frame sees the
//   button pressed this frame.
//
// One process-wide instance; a world reset forgets every pointer and the selection.

#include "platform/core/MathTypes.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerEventData.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Engine
{

class GameObject;

class UiEventSystem
{
public:
    // The input system's ids: the mouse is 0 and fingers are 1 and up, so that a handler can
    // look the event's pointer up in Input.
    static constexpr int32_t MOUSE_POINTER_ID = 0;
    static constexpr float DEFAULT_DRAG_THRESHOLD = 10.0f; // pixels
    static constexpr size_t MAX_POINTERS = 16;

    static UiEventSystem& Get();

    void PointerDown(int32_t pointerId, const Vector2& screenPosition);
    void PointerMove(int32_t pointerId, const Vector2& screenPosition);
    void PointerUp(int32_t pointerId, const Vector2& screenPosition);
    void CancelAll();

    bool IsPointerPressed(int32_t pointerId) const;
    // Whether the pointer's last event was over a raycast target.
    bool IsPointerOverUi(int32_t pointerId) const;
    // The topmost raycast target at a screen point, or null.
    GameObject* RaycastTarget(const Vector2& screenPosition) const;

    // The object selected by the last down (see Selection above); null once it is destroyed.
    GameObject* CurrentSelectedGameObject() const { return m_selected.Get(); }
    void SetSelectedGameObject(GameObject* object) { m_selected = object; }
    // Whether the object carries an interactable button: what a down can select.
    static bool IsSelectable(const GameObject& object);
    // Whether something selectable is selected and it is not tagged `excludedTag` (the automatic
    // click and the selection pulse skip buttons tagged to opt out).
    bool IsSelectionUntagged(std::string_view excludedTag) const;

    float DragThreshold() const { return m_dragThreshold; }
    void SetDragThreshold(float pixels);

private:
    struct PointerState
    {
        bool inUse = false;
        bool pressed = false;
        bool positioned = false; // has had an event (the first has no delta)
        PointerEventData data;
    };

    UiEventSystem() = default;
    void EnsureResetHook();
    void Clear();
    PointerState* Find(int32_t pointerId);
    const PointerState* Find(int32_t pointerId) const;
    PointerState* Acquire(int32_t pointerId);
    // Moves the pointer and raycasts; returns the object its events start from (null over
    // nothing, or over a non-interactable group).
    GameObject* Track(PointerState& state, const Vector2& screenPosition);
    void UpdateHover(PointerState& state, GameObject* eventTarget);
    void StartDragIfMoved(PointerState& state);
    // Up, click (when allowed and released over the same click handler) and end-drag.
    void Release(PointerState& state, GameObject* releaseTarget, bool allowClick);

    std::array<PointerState, MAX_POINTERS> m_pointers{};
    float m_dragThreshold = DEFAULT_DRAG_THRESHOLD;
    Ref<GameObject> m_selected;
    bool m_resetHookAdded = false;
};

} // namespace Engine
