/*
 * Turns SDL events into engine input events in two stages. HandleEvent sorts an event to a handler
 * that filters it, converts it and appends the result to m_pending; Poll later hands that queue
 * over in arrival order and empties it. Positions are converted on arrival, with the sizes in
 * force at that moment, so a later resize does not move them. The finger handlers share m_fingers,
 * which ties an SDL finger to its pointer id from press to release. Neither the queue nor the
 * table has a lock, so HandleEvent and Poll must not run at the same time.
 */
#include "platform/input/SdlInputSource.h"

#include "platform/render/Screen.h"
#include "platform/render/gl/SdlWindow.h"

#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_touch.h>
#include <SDL2/SDL_video.h>

namespace Engine
{

namespace
{
constexpr size_t INITIAL_PENDING_CAPACITY = 256;

struct KeyPair
{
    SDL_Keycode sdl;
    KeyCode key;
};

// Keys whose SDL symbol is not their ASCII code.
constexpr KeyPair SPECIAL_KEYS[] = {
    {SDLK_KP_0, KeyCode::KEYPAD0},
    {SDLK_KP_1, KeyCode::KEYPAD1},
    {SDLK_KP_2, KeyCode::KEYPAD2},
    {SDLK_KP_3, KeyCode::KEYPAD3},
    {SDLK_KP_4, KeyCode::KEYPAD4},
    {SDLK_KP_5, KeyCode::KEYPAD5},
    {SDLK_KP_6, KeyCode::KEYPAD6},
    {SDLK_KP_7, KeyCode::KEYPAD7},
    {SDLK_KP_8, KeyCode::KEYPAD8},
    {SDLK_KP_9, KeyCode::KEYPAD9},
    {SDLK_KP_PERIOD, KeyCode::KEYPAD_PERIOD},
    {SDLK_KP_DIVIDE, KeyCode::KEYPAD_DIVIDE},
    {SDLK_KP_MULTIPLY, KeyCode::KEYPAD_MULTIPLY},
    {SDLK_KP_MINUS, KeyCode::KEYPAD_MINUS},
    {SDLK_KP_PLUS, KeyCode::KEYPAD_PLUS},
    {SDLK_KP_ENTER, KeyCode::KEYPAD_ENTER},
    {SDLK_UP, KeyCode::UP_ARROW},
    {SDLK_DOWN, KeyCode::DOWN_ARROW},
    {SDLK_RIGHT, KeyCode::RIGHT_ARROW},
    {SDLK_LEFT, KeyCode::LEFT_ARROW},
    {SDLK_INSERT, KeyCode::INSERT},
    {SDLK_HOME, KeyCode::HOME},
    {SDLK_END, KeyCode::END},
    {SDLK_PAGEUP, KeyCode::PAGE_UP},
    {SDLK_PAGEDOWN, KeyCode::PAGE_DOWN},
    {SDLK_F1, KeyCode::F1},
    {SDLK_F2, KeyCode::F2},
    {SDLK_F3, KeyCode::F3},
    {SDLK_F4, KeyCode::F4},
    {SDLK_F5, KeyCode::F5},
    {SDLK_F6, KeyCode::F6},
    {SDLK_F7, KeyCode::F7},
    {SDLK_F8, KeyCode::F8},
    {SDLK_F9, KeyCode::F9},
    {SDLK_F10, KeyCode::F10},
    {SDLK_F11, KeyCode::F11},
    {SDLK_F12, KeyCode::F12},
    {SDLK_RSHIFT, KeyCode::RIGHT_SHIFT},
    {SDLK_LSHIFT, KeyCode::LEFT_SHIFT},
    {SDLK_RCTRL, KeyCode::RIGHT_CONTROL},
    {SDLK_LCTRL, KeyCode::LEFT_CONTROL},
    {SDLK_RALT, KeyCode::RIGHT_ALT},
    {SDLK_LALT, KeyCode::LEFT_ALT},
};
} // namespace

SdlInputSource::SdlInputSource()
{
    // Poll's clear() keeps the capacity, so this buffer is reused from poll to poll; a longer
    // burst of events just makes it grow.
    m_pending.reserve(INITIAL_PENDING_CAPACITY);
}

// Delegating first gives this constructor the reserved queue too. The listener captures `this`, so
// the object must stay at one address while it is registered.
SdlInputSource::SdlInputSource(SdlWindow& window) : SdlInputSource()
{
    m_window = &window;
    m_listenerId = window.AddEventListener([this](const SDL_Event& event) { HandleEvent(event); });
}

SdlInputSource::~SdlInputSource()
{
    // Without this the window would go on calling a listener whose `this` is gone.
    if (m_window)
        m_window->RemoveEventListener(m_listenerId);
}

KeyCode SdlInputSource::KeyFromSdl(SDL_Keycode symbol)
{
    // SDL uses the character code as the symbol for keys that have one, and KeyCode shares those
    // numbers, so a cast is enough: SDLK_a is 97 and becomes KeyCode 97. IsKey turns away codes in
    // this range that name no key. Arrows, function keys and the keypad have symbols far above 127
    // and need the table.
    if (symbol > 0 && symbol < 128)
    {
        const auto key = static_cast<KeyCode>(symbol);
        return IsKey(key) ? key : KeyCode::NONE;
    }
    for (const KeyPair& pair : SPECIAL_KEYS)
        if (pair.sdl == symbol)
            return pair.key;
    return KeyCode::NONE;
}

void SdlInputSource::HandleEvent(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        HandleMouseButton(event.button);
        break;
    case SDL_MOUSEMOTION:
        HandleMouseMotion(event.motion);
        break;
    case SDL_FINGERDOWN:
        HandleFinger(event.tfinger, InputEventKind::POINTER_DOWN);
        break;
    case SDL_FINGERMOTION:
        HandleFinger(event.tfinger, InputEventKind::POINTER_MOVE);
        break;
    case SDL_FINGERUP:
        HandleFinger(event.tfinger, InputEventKind::POINTER_UP);
        break;
    case SDL_KEYDOWN:
        HandleKey(event.key, InputEventKind::KEY_DOWN);
        break;
    case SDL_KEYUP:
        HandleKey(event.key, InputEventKind::KEY_UP);
        break;
    case SDL_WINDOWEVENT:
        HandleWindow(event.window);
        break;
    default:
        break;
    }
}

void SdlInputSource::HandleMouseButton(const SDL_MouseButtonEvent& button)
{
    // Presses and releases pass the same filter, so letting go of another button cannot end a
    // press of the left one.
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT)
        return;
    const InputEventKind kind =
        button.type == SDL_MOUSEBUTTONDOWN ? InputEventKind::POINTER_DOWN : InputEventKind::POINTER_UP;
    m_pending.push_back(
        InputEvent::Pointer(kind, InputSystem::MOUSE_POINTER, FromWindowPixels(button.x, button.y)));
}

// Motion is queued whether or not a button is held, so a move for pointer 0 can arrive without a
// press before it.
void SdlInputSource::HandleMouseMotion(const SDL_MouseMotionEvent& motion)
{
    if (motion.which == SDL_TOUCH_MOUSEID)
        return;
    m_pending.push_back(InputEvent::Pointer(InputEventKind::POINTER_MOVE, InputSystem::MOUSE_POINTER,
                                            FromWindowPixels(motion.x, motion.y)));
}

void SdlInputSource::HandleFinger(const SDL_TouchFingerEvent& finger, InputEventKind kind)
{
    if (finger.touchId == SDL_MOUSE_TOUCHID)
        return; // a touch SDL made up from the mouse, which is pointer 0 already
    // Only a press may take a new id. A motion or release of a finger not in the table, such as
    // one forgotten on focus loss, gets -1 and is dropped.
    const int32_t pointer = kind == InputEventKind::POINTER_DOWN
                                ? ClaimFinger(finger.touchId, finger.fingerId)
                                : FindFinger(finger.touchId, finger.fingerId);
    if (pointer < 0)
        return;
    // The slot is free at once, so a new finger may take the same id before the next poll; the
    // queue still holds this release ahead of that press.
    if (kind == InputEventKind::POINTER_UP)
        m_fingers[pointer] = Finger{};
    m_pending.push_back(InputEvent::Pointer(kind, pointer, FromNormalised(finger.x, finger.y)));
}

void SdlInputSource::HandleKey(const SDL_KeyboardEvent& key, InputEventKind kind)
{
    if (key.repeat != 0)
        return;
    const KeyCode code = KeyFromSdl(key.keysym.sym);
    if (code != KeyCode::NONE)
        m_pending.push_back(InputEvent::Key(kind, code));
}

void SdlInputSource::HandleWindow(const SDL_WindowEvent& window)
{
    switch (window.event)
    {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // The input system cancels every pointer; releases arriving later are not ours.
        m_fingers = {};
        m_pending.push_back(InputEvent::Focus(false));
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        m_pending.push_back(InputEvent::Focus(true));
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    {
        // SDL gives these in window units. With a window they are replaced by its drawable size;
        // without one the event's own numbers are passed on.
        int32_t width = window.data1;
        int32_t height = window.data2;
        if (m_window)
            DrawableSize(width, height);
        m_pending.push_back(InputEvent::Resize(width, height));
        break;
    }
    default:
        break;
    }
}

int32_t SdlInputSource::FindFinger(SDL_TouchID touch, SDL_FingerID finger) const
{
    // Starts at 1 because 0 belongs to the mouse. `used` has to be tested, since a free slot holds
    // zeros that could equal real ids.
    for (int32_t id = 1; id < InputSystem::MAX_POINTERS; ++id)
        if (m_fingers[id].used && m_fingers[id].touch == touch && m_fingers[id].finger == finger)
            return id;
    return -1;
}

int32_t SdlInputSource::ClaimFinger(SDL_TouchID touch, SDL_FingerID finger)
{
    // A finger that is down again without having been lifted keeps its pointer.
    if (const int32_t known = FindFinger(touch, finger); known >= 0)
        return known;
    // With ids 1 and 2 taken and 1 then lifted, the next finger gets 1 while the other stays 2.
    for (int32_t id = 1; id < InputSystem::MAX_POINTERS; ++id)
    {
        if (!m_fingers[id].used)
        {
            m_fingers[id] = Finger{touch, finger, true};
            return id;
        }
    }
    // A finger refused here is not stored, so its motions and release are dropped as well, even if
    // an id becomes free meanwhile.
    return -1;
}

void SdlInputSource::Poll(int64_t /*frame*/, std::vector<InputEvent>& out)
{
    ApplyCursorVisibility();
    // Appends, so events already in `out` stay ahead of these.
    out.insert(out.end(), m_pending.begin(), m_pending.end());
    m_pending.clear();
}

void SdlInputSource::ApplyCursorVisibility()
{
    const bool wanted = InputSystem::Get().CursorVisible();
    // SDL is called only when the wish changes. Without a window the cursor is left alone and
    // m_cursorShown keeps its value.
    if (!m_window || wanted == m_cursorShown)
        return;
    m_cursorShown = wanted;
    SDL_ShowCursor(wanted ? SDL_ENABLE : SDL_DISABLE);
}

void SdlInputSource::DrawableSize(int32_t& width, int32_t& height) const
{
    if (m_window)
    {
        width = m_window->Width();
        height = m_window->Height();
        return;
    }
    width = Screen::Width();
    height = Screen::Height();
}

void SdlInputSource::WindowSize(int32_t& width, int32_t& height) const
{
    if (m_window && m_window->Handle())
    {
        SDL_GetWindowSize(m_window->Handle(), &width, &height);
        return;
    }
    // Both sizes are then equal, which makes the scale in FromWindowPixels 1.
    DrawableSize(width, height);
}

Vector2 SdlInputSource::FromWindowPixels(int32_t x, int32_t y) const
{
    // SDL measures the mouse in window units from the top left; high-density screens have more
    // drawable pixels than window units.
    int32_t drawableWidth = 0;
    int32_t drawableHeight = 0;
    int32_t windowWidth = 0;
    int32_t windowHeight = 0;
    DrawableSize(drawableWidth, drawableHeight);
    WindowSize(windowWidth, windowHeight);
    // A window size of zero falls back to scale 1 instead of dividing by zero. With 1600x1200
    // drawable pixels in an 800x600 window both scales are 2, and the mouse at (100, 50) becomes
    // (200, 1200 - 100) = (200, 1100).
    const float scaleX =
        windowWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth) : 1.0f;
    const float scaleY =
        windowHeight > 0 ? static_cast<float>(drawableHeight) / static_cast<float>(windowHeight) : 1.0f;
    return Vector2{static_cast<float>(x) * scaleX,
                   static_cast<float>(drawableHeight) - static_cast<float>(y) * scaleY};
}

Vector2 SdlInputSource::FromNormalised(float x, float y) const
{
    int32_t width = 0;
    int32_t height = 0;
    DrawableSize(width, height);
    // SDL gives fingers as fractions from the top left, so only y is flipped: (0.25, 0.25) on
    // 1000x800 becomes (250, 600).
    return Vector2{x * static_cast<float>(width), (1.0f - y) * static_cast<float>(height)};
}

} // namespace Engine
