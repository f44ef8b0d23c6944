/*
 * Turns raw pointer positions into enter, exit, down, up, click and drag calls on UI objects.
 * Every known pointer holds a slot in a fixed array. Down and move claim a slot through Acquire,
 * raycast in Track and refresh the hover; a press records which objects take the press, click and
 * drag, and later moves and Release act on that record. Handlers run in the middle of these steps
 * and may call back in, so state is mostly updated before they are called. The selected object is
 * shared by all pointers.
 */
#include "platform/ui/UiEventSystem.h"

#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiEventDispatch.h"

#include <cmath>
#include <string>

namespace Engine
{

UiEventSystem& UiEventSystem::Get()
{
    // Never destroyed, like the other engine hubs: components call in during final teardown.
    static UiEventSystem* instance = new UiEventSystem();
    instance->EnsureResetHook();
    return *instance;
}

// Runs on each Get, so the flag keeps it to a single hook. The hook can capture `this` because the
// instance is never destroyed.
void UiEventSystem::EnsureResetHook()
{
    if (m_resetHookAdded)
        return;
    m_resetHookAdded = true;
    World::Get().AddResetHook([this] { Clear(); });
}

// Forgets all pointers without calling any handler, unlike CancelAll, and restores the default
// drag threshold.
void UiEventSystem::Clear()
{
    m_pointers.fill(PointerState{});
    m_dragThreshold = DEFAULT_DRAG_THRESHOLD;
    m_selected = nullptr;
}

// Selectability is tested again here because the button may have been disabled since it was
// selected. With nothing selected the answer is false.
bool UiEventSystem::IsSelectionUntagged(std::string_view excludedTag) const
{
    const GameObject* selected = m_selected.Get();
    return selected && IsSelectable(*selected) && !selected->CompareTag(excludedTag);
}

bool UiEventSystem::IsSelectable(const GameObject& object)
{
    const Button* button = object.GetComponent<Button>();
    return button && button->Enabled() && button->IsInteractable();
}

void UiEventSystem::PointerDown(int32_t pointerId, const Vector2& screenPosition)
{
    PointerState* state = Acquire(pointerId);
    if (!state)
        return;
    if (state->pressed)
        Release(*state, nullptr, false); // the previous up never came

    GameObject* target = Track(*state, screenPosition);
    PointerEventData& data = state->data;
    data.pressPosition = screenPosition;
    // Track has just computed the distance from the last hover position; a press does not count as
    // movement.
    data.delta = Vector2(0.0f);
    data.dragging = false;
    data.eligibleForClick = true;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    UpdateHover(*state, target);

    GameObject* down = UiEventDispatch::FindHandler<IPointerDownHandler>(target);
    GameObject* click = UiEventDispatch::FindHandler<IPointerClickHandler>(target);
    // An object that handles clicks but not presses still becomes the pressed object, so a drag
    // taken by another object can cancel its click.
    data.pointerPress = down ? down : click;
    data.pointerClick = click;
    data.pointerDrag = UiEventDispatch::FindHandler<IDragHandler>(target);
    state->pressed = true;
    // Every press replaces the selection with the nearest selectable button at or above the
    // target, or with nothing. This happens before OnPointerDown, so the handler sees the new
    // selection.
    m_selected = nullptr;
    for (Transform* t = target ? target->GetTransform() : nullptr; t; t = t->Parent())
        if (IsSelectable(*t->GetGameObject()))
        {
            m_selected = t->GetGameObject();
            break;
        }
    UiEventDispatch::Execute<IPointerDownHandler>(down,
                                                  [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

// An unknown pointer gets a slot here too, which lets a mouse hover before its first press.
void UiEventSystem::PointerMove(int32_t pointerId, const Vector2& screenPosition)
{
    PointerState* state = Acquire(pointerId);
    if (!state)
        return;
    GameObject* target = Track(*state, screenPosition);
    UpdateHover(*state, target);
    if (state->pressed)
        StartDragIfMoved(*state);
    // Tested again because a begin-drag handler may have released the pointer. The move that
    // starts a drag also delivers its first OnDrag.
    if (state->pressed && state->data.dragging)
        UiEventDispatch::Execute<IDragHandler>(state->data.pointerDrag.Get(),
                                               [&](IDragHandler& h) { h.OnDrag(state->data); });
}

void UiEventSystem::PointerUp(int32_t pointerId, const Vector2& screenPosition)
{
    PointerState* state = Find(pointerId);
    if (!state)
        return; // never seen: nothing was pressed
    GameObject* target = Track(*state, screenPosition);
    if (state->pressed)
        Release(*state, target, true);
    // The mouse keeps its slot, and with it the hover, since it is still on screen after the
    // button is released.
    if (pointerId != MOUSE_POINTER_ID)
    {
        UpdateHover(*state, nullptr); // the finger has left the screen
        state->data.pointerCurrentRaycast.Reset();
        state->inUse = false;
    }
}

// Pressed objects get their pointer-up, and end-drag if dragging, but no click. The mouse's slot
// is freed as well; the selection is not touched.
void UiEventSystem::CancelAll()
{
    for (PointerState& state : m_pointers)
    {
        if (!state.inUse)
            continue;
        if (state.pressed)
            Release(state, nullptr, false);
        UpdateHover(state, nullptr);
        state.data.pointerCurrentRaycast.Reset();
        state.inUse = false;
    }
}

bool UiEventSystem::IsPointerPressed(int32_t pointerId) const
{
    const PointerState* state = Find(pointerId);
    return state && state->pressed;
}

// Also true over an object that is not interactable, because Track stores the hit before it
// filters it.
bool UiEventSystem::IsPointerOverUi(int32_t pointerId) const
{
    const PointerState* state = Find(pointerId);
    return state && state->data.pointerCurrentRaycast;
}

GameObject* UiEventSystem::RaycastTarget(const Vector2& screenPosition) const
{
    return CanvasSystem::Get().Raycast(screenPosition).object;
}

// At 0 any move starts a drag. Negative and non-finite values become 0.
void UiEventSystem::SetDragThreshold(float pixels)
{
    m_dragThreshold = std::isfinite(pixels) && pixels > 0.0f ? pixels : 0.0f;
}

UiEventSystem::PointerState* UiEventSystem::Find(int32_t pointerId)
{
    for (PointerState& state : m_pointers)
        if (state.inUse && state.data.pointerId == pointerId)
            return &state;
    return nullptr;
}

const UiEventSystem::PointerState* UiEventSystem::Find(int32_t pointerId) const
{
    // The search modifies nothing, so the const overload can share it.
    return const_cast<UiEventSystem*>(this)->Find(pointerId);
}

// Prefers the pointer's own slot, then a free one, then that of a pointer that is only hovering. A
// pressed pointer is never evicted; if all slots are pressed the result is null and callers must
// drop the event.
UiEventSystem::PointerState* UiEventSystem::Acquire(int32_t pointerId)
{
    if (PointerState* existing = Find(pointerId))
        return existing;
    PointerState* slot = nullptr;
    for (PointerState& state : m_pointers)
        if (!state.inUse)
        {
            slot = &state;
            break;
        }
    if (!slot)
        for (PointerState& state : m_pointers)
            if (!state.pressed)
            {
                UpdateHover(state, nullptr); // a hovering pointer makes room
                slot = &state;
                break;
            }
    if (!slot)
    {
        Log::Error("UiEventSystem: pointer " + std::to_string(pointerId) +
                   " ignored: " + std::to_string(MAX_POINTERS) + " pointers are already down");
        return nullptr;
    }
    *slot = PointerState{};
    slot->inUse = true;
    slot->data.pointerId = pointerId;
    return slot;
}

GameObject* UiEventSystem::Track(PointerState& state, const Vector2& screenPosition)
{
    PointerEventData& data = state.data;
    // Moving from (100, 50) to (104, 47) gives (4, -3); a first position has nothing to compare
    // with and gives zero.
    data.delta = state.positioned ? screenPosition - data.position : Vector2(0.0f);
    data.position = screenPosition;
    state.positioned = true;
    const UiRaycastHit hit = CanvasSystem::Get().Raycast(screenPosition);
    data.pointerCurrentRaycast = hit.object;
    // A hit that is not interactable yields no target, so it blocks what lies behind it without
    // receiving events.
    return hit.interactable ? hit.object : nullptr;
}

void UiEventSystem::UpdateHover(PointerState& state, GameObject* eventTarget)
{
    PointerEventData& data = state.data;
    // Hover belongs to the nearest parent with an enter handler, so moving between children of one
    // such object sends nothing. An object with only an exit handler is never called.
    GameObject* entered = UiEventDispatch::FindHandler<IPointerEnterHandler>(eventTarget);
    GameObject* previous = data.pointerEnter.Get();
    if (entered == previous)
        return;
    // Stored before the handlers run, so a nested call compares against the new hover.
    data.pointerEnter = entered;
    UiEventDispatch::Execute<IPointerExitHandler>(previous,
                                                  [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    UiEventDispatch::Execute<IPointerEnterHandler>(entered,
                                                   [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void UiEventSystem::StartDragIfMoved(PointerState& state)
{
    PointerEventData& data = state.data;
    GameObject* drag = data.pointerDrag.Get();
    if (data.dragging || !drag)
        return;
    // Measured from the press position, not the last move, so slow movement adds up. Squares avoid
    // a root: with a threshold of 10, moving (6, 8) gives 100 against 100 and starts the drag.
    const Vector2 moved = data.position - data.pressPosition;
    if (moved.x * moved.x + moved.y * moved.y < m_dragThreshold * m_dragThreshold)
        return;
    data.dragging = true;
    UiEventDispatch::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    // A drag elsewhere takes the press over: its object is released now and will not click.
    GameObject* press = data.pointerPress.Get();
    // If one object takes both press and drag, the press is kept and releasing over it still
    // clicks.
    if (press && press != drag)
    {
        data.eligibleForClick = false;
        // Reset before the call, so the later Release finds no pressed object and sends no second
        // pointer-up.
        data.pointerPress.Reset();
        UiEventDispatch::Execute<IPointerUpHandler>(press,
                                                    [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    }
}

void UiEventSystem::Release(PointerState& state, GameObject* releaseTarget, bool allowClick)
{
    PointerEventData& data = state.data;
    // Taken first, so that a handler that sends pointer events for this id meets a released
    // pointer.
    state.pressed = false;
    // Copies, because handlers below may change `data`; as Refs they are looked up again just
    // before each call.
    const Ref<GameObject> press = data.pointerPress;
    const Ref<GameObject> click = data.pointerClick;
    const Ref<GameObject> drag = data.pointerDrag;
    const bool wasDragging = data.dragging;
    // Decided before any handler runs. The release must lead to the same click handler as the
    // press, so pressing a button's label and releasing on its frame still clicks.
    const bool clicks = allowClick && data.eligibleForClick && click &&
                        UiEventDispatch::FindHandler<IPointerClickHandler>(releaseTarget) == click.Get();

    UiEventDispatch::Execute<IPointerUpHandler>(press.Get(),
                                                [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (clicks)
        UiEventDispatch::Execute<IPointerClickHandler>(click.Get(), [&](IPointerClickHandler& h)
                                                       { h.OnPointerClick(data); });
    // End-drag comes last, after pointer-up and click.
    if (wasDragging)
        UiEventDispatch::Execute<IEndDragHandler>(drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });

    // Cleared only now, so the handlers above could still read the press, click and drag objects.
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.pointerClick.Reset();
    data.pointerDrag.Reset();
}

} // namespace Engine
