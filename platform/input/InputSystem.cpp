/*
 * Turns events polled from several sources into one input state per frame, and reports pointer
 * changes to listeners as they happen. ProcessInput drives it: it resets the per-frame flags,
 * performs a postponed release, collects the events, then applies them one by one. Apply sends
 * each event to a handler that changes the pointer or key tables before any listener is told, and
 * the query methods read those same tables. Registration has two stages, because the reset hook
 * lasts for the process while the system's place in the world must be renewed after a reset.
 */
#include "platform/input/InputSystem.h"

#include "platform/app/Application.h"
#include "platform/render/Screen.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

#include <algorithm>

namespace Engine
{

namespace
{
constexpr size_t INITIAL_EVENT_CAPACITY = 256;
} // namespace

InputSystem& InputSystem::Get()
{
    // Never destroyed: components and the window may still call in while the process exits.
    static InputSystem* instance = new InputSystem();
    // Listeners may subscribe before any source is added; a world reset must drop them too.
    instance->EnsureResetHook();
    return *instance;
}

// Runs on every Get(), so all but the first call return at the flag. Clear() leaves that flag set,
// which keeps the hook from being added a second time after a world reset.
void InputSystem::EnsureResetHook()
{
    if (m_resetHookAdded)
        return;
    m_resetHookAdded = true;
    World::Get().AddResetHook([this] { Clear(); });
    m_events.reserve(INITIAL_EVENT_CAPACITY);
    m_touchList.reserve(MAX_POINTERS);
}

// Clear() resets m_registered, so the first source added after a world reset joins the world and
// subscribes again.
void InputSystem::EnsureRegistered()
{
    EnsureResetHook();
    if (m_registered)
        return;
    m_registered = true;
    World::Get().AddSystem(this, SYSTEM_PRIORITY);
    // Application's events are emptied by a world reset, like this registration.
    Application::focusChanged.Subscribe(this, &InputSystem::OnFocusChanged);
    Application::pauseChanged.Subscribe(this, &InputSystem::OnPauseChanged);
}

// Sources and listeners are dropped along with the state, so both must be added again after a
// reset.
void InputSystem::Clear()
{
    m_sources.clear();
    m_events.clear();
    m_pointers = {};
    m_touchList.clear();
    m_keys = {};
    m_currentPointer = MOUSE_POINTER;
    m_releasePending = false;
    m_cursorVisible = true;
    pointerDown.Clear();
    pointerMoved.Clear();
    pointerUp.Clear();
    pointerCanceled.Clear();
    m_registered = false;
}

void InputSystem::AddSource(InputSource* source)
{
    // A source listed twice would be polled twice in a frame, so a repeated add does nothing.
    if (!source || HasSource(source))
        return;
    EnsureRegistered();
    m_sources.push_back(source);
}

void InputSystem::RemoveSource(InputSource* source)
{
    // Erasing a source that is not listed changes nothing, so the InputSource destructor can call
    // this whether or not the source was ever added.
    std::erase(m_sources, source);
}

bool InputSystem::HasSource(const InputSource* source) const
{
    return std::find(m_sources.begin(), m_sources.end(), source) != m_sources.end();
}

void InputSystem::OnFocusChanged(bool focused)
{
    // A FOCUS_LOST event being applied right now has released everything already; a release
    // pending from it would take presses that follow it in the same frame.
    if (!focused && !m_applyingEvents)
        m_releasePending = true;
}

void InputSystem::OnPauseChanged(bool paused)
{
    // The release waits for the next ProcessInput, so its "released" flags last a whole frame.
    // Resuming needs no release.
    if (paused)
        m_releasePending = true;
}

void InputSystem::ProcessInput()
{
    // The reset must precede the pending release, or it would wipe the released and canceled flags
    // which that release sets.
    BeginFrameState();
    if (m_releasePending)
    {
        // Cleared before releasing, so a release requested by a pointerCanceled listener stays
        // pending for the next step.
        m_releasePending = false;
        ReleaseEverything();
    }
    m_events.clear();
    const int64_t frame = Time::FrameCount();
    // A source may be removed by a listener while events are applied; polling comes first.
    for (size_t i = 0; i < m_sources.size(); ++i)
        m_sources[i]->Poll(frame, m_events);
    m_applyingEvents = true;
    for (const InputEvent& event : m_events)
        Apply(event);
    m_applyingEvents = false;
}

void InputSystem::BeginFrameState()
{
    // A pointer that went up last frame leaves the list here, after its ended or cancelled touch
    // could be read for one frame.
    std::erase_if(m_touchList, [this](int32_t id) { return !m_pointers[id].held; });
    for (Pointer& pointer : m_pointers)
    {
        pointer.pressed = false;
        pointer.released = false;
        pointer.canceled = false;
        // Mirrors membership of m_touchList, which now holds just the held pointers.
        pointer.listed = pointer.held;
        pointer.frameStartPosition = pointer.position;
    }
    // Keeps the held bit and drops the two per-frame bits: 3 (held and pressed) becomes 1, and 6
    // (pressed and released) becomes 0.
    for (uint8_t& key : m_keys)
        key &= KEY_HELD;
}

void InputSystem::Apply(const InputEvent& event)
{
    switch (event.kind)
    {
    case InputEventKind::POINTER_DOWN:
        PressPointer(event.pointerId, event.position);
        break;
    case InputEventKind::POINTER_MOVE:
        MovePointer(event.pointerId, event.position);
        break;
    case InputEventKind::POINTER_UP:
        ReleasePointer(event.pointerId, event.position);
        break;
    case InputEventKind::POINTER_CANCEL:
        // CancelPointer indexes the table without a range check, unlike the other pointer
        // handlers, so the id is checked here.
        if (IsValidPointer(event.pointerId))
            CancelPointer(event.pointerId);
        break;
    case InputEventKind::KEY_DOWN:
        PressKey(event.key);
        break;
    case InputEventKind::KEY_UP:
        ReleaseKey(event.key);
        break;
    case InputEventKind::FOCUS_LOST:
        // Input is released before Application is told, so code reacting to the lost focus finds
        // no pointer or key held.
        ReleaseEverything();
        Application::SetFocused(false);
        break;
    case InputEventKind::FOCUS_GAINED:
        Application::SetFocused(true);
        break;
    case InputEventKind::RESIZE:
        Screen::SetSize(event.width, event.height);
        break;
    }
}

void InputSystem::PressPointer(int32_t pointerId, Vector2 position)
{
    if (!IsValidPointer(pointerId))
        return;
    Pointer& pointer = m_pointers[pointerId];
    if (pointer.held)
        CancelPointer(pointerId);
    // A pointer tapped twice in one frame is already listed and must not appear as two touches.
    if (!pointer.listed)
    {
        pointer.listed = true;
        m_touchList.push_back(pointerId);
    }
    pointer.held = true;
    pointer.pressed = true;
    pointer.position = position;
    // Starting the frame's movement at the press keeps the distance from the finger's previous
    // touch out of GetTouch's delta.
    pointer.frameStartPosition = position;
    m_currentPointer = pointerId;
    pointerDown.Send(pointerId, position);
}

void InputSystem::MovePointer(int32_t pointerId, Vector2 position)
{
    if (!IsValidPointer(pointerId))
        return;
    Pointer& pointer = m_pointers[pointerId];
    // The mouse has a position without being pressed; a finger has one only while it is down.
    if (!pointer.held && pointerId != MOUSE_POINTER)
        return;
    pointer.position = position;
    m_currentPointer = pointerId;
    pointerMoved.Send(pointerId, position);
}

void InputSystem::ReleasePointer(int32_t pointerId, Vector2 position)
{
    if (!IsValidPointer(pointerId) || !m_pointers[pointerId].held)
        return;
    Pointer& pointer = m_pointers[pointerId];
    pointer.held = false;
    pointer.released = true;
    pointer.position = position;
    pointerUp.Send(pointerId, position);
}

void InputSystem::CancelPointer(int32_t pointerId)
{
    Pointer& pointer = m_pointers[pointerId];
    if (!pointer.held)
        return;
    pointer.held = false;
    pointer.released = true;
    pointer.canceled = true;
    // Listeners get the last known position, since a cancel event's own position is not used.
    pointerCanceled.Send(pointerId, pointer.position);
}

void InputSystem::PressKey(KeyCode key)
{
    const auto index = static_cast<int32_t>(key);
    if (index <= 0 || index >= KEY_CODE_LIMIT || (m_keys[index] & KEY_HELD))
        return; // a repeat of a held key is not a new press
    // Bits are added, not replaced, so a key released and pressed again in one frame reports both:
    // 4 becomes 7.
    m_keys[index] |= KEY_HELD | KEY_PRESSED;
}

void InputSystem::ReleaseKey(KeyCode key)
{
    const auto index = static_cast<int32_t>(key);
    if (index <= 0 || index >= KEY_CODE_LIMIT || !(m_keys[index] & KEY_HELD))
        return;
    // Only the held bit is removed. A key pressed and released in one frame goes from 3 to 6, so
    // the short tap is still seen as pressed.
    m_keys[index] = static_cast<uint8_t>((m_keys[index] & ~KEY_HELD) | KEY_RELEASED);
}

void InputSystem::ReleaseEverything()
{
    // In pointer id order, so that listeners hear the same sequence on every run.
    for (int32_t id = 0; id < MAX_POINTERS; ++id)
        CancelPointer(id);
    for (int32_t index = 1; index < KEY_CODE_LIMIT; ++index)
        ReleaseKey(static_cast<KeyCode>(index));
}

bool InputSystem::HasKeyFlag(KeyCode key, uint8_t flag) const
{
    const auto index = static_cast<int32_t>(key);
    return index > 0 && index < KEY_CODE_LIMIT && (m_keys[index] & flag) != 0;
}

bool InputSystem::IsPointerHeld(int32_t pointerId) const
{
    return IsValidPointer(pointerId) && m_pointers[pointerId].held;
}

bool InputSystem::WasPointerPressed(int32_t pointerId) const
{
    return IsValidPointer(pointerId) && m_pointers[pointerId].pressed;
}

bool InputSystem::WasPointerReleased(int32_t pointerId) const
{
    return IsValidPointer(pointerId) && m_pointers[pointerId].released;
}

Vector2 InputSystem::PointerPosition(int32_t pointerId) const
{
    return IsValidPointer(pointerId) ? m_pointers[pointerId].position : Vector2{};
}

Vector2 InputSystem::CurrentPointerPosition() const
{
    // The index needs no check: m_currentPointer is only set to the mouse or to an id that passed
    // IsValidPointer.
    return m_pointers[m_currentPointer].position;
}

// The order of the tests decides when several flags are set. A tap within one frame is ENDED, not
// BEGAN, while a pointer released and pressed again is held, so it skips the first two tests and
// is BEGAN. MOVED compares positions, so a pointer that returns to its starting point within the
// frame is STATIONARY.
TouchPhase InputSystem::PhaseOf(const Pointer& pointer) const
{
    if (pointer.canceled && !pointer.held)
        return TouchPhase::CANCELED;
    if (pointer.released && !pointer.held)
        return TouchPhase::ENDED;
    if (pointer.pressed)
        return TouchPhase::BEGAN;
    if (pointer.position != pointer.frameStartPosition)
        return TouchPhase::MOVED;
    return TouchPhase::STATIONARY;
}

Touch InputSystem::GetTouch(size_t index) const
{
    if (index >= m_touchList.size())
        return Touch{};
    const int32_t id = m_touchList[index];
    const Pointer& pointer = m_pointers[id];
    // The delta covers the whole frame: a touch that began it at (100, 50) and is now at (130, 50)
    // gives (30, 0).
    return Touch{id, pointer.position, pointer.position - pointer.frameStartPosition, PhaseOf(pointer)};
}

} // namespace Engine
