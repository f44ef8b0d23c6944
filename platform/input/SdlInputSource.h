#pragma once
// Input from SDL's events. Made with a window, it listens to the window's events (the window
// pumps SDL once per frame, before the world's frame) and measures positions against it; made
// without one, whoever pumps SDL hands events to HandleEvent and positions are taken against
// Screen's size. Events wait here until the input step polls them.
//
// What becomes of SDL's events:
//   left mouse button and motion   pointer 0 (other buttons are not used; the mouse events
//                                  SDL makes up from touches are dropped, so that a finger
//                                  does not count twice)
//   finger down, motion, up        pointers 1..InputSystem::MAX_POINTERS-1: a finger takes the
//                                  lowest free id when it goes down and keeps it until it is
//                                  lifted; fingers beyond the last id, and the touches SDL makes
//                                  up from the mouse, are ignored
//   key down and up                keys by symbol (the layout's meaning: "1" of the top row is
//                                  ALPHA1, of the keypad KEYPAD1); auto-repeats are dropped
//   window focus lost and gained   focus events (focus loss also forgets the fingers)
//   window size changed            a resize to the window's drawable size
// Positions are pixels of the drawable area with the origin at the bottom left.

#include "platform/input/InputSource.h"
#include "platform/input/InputSystem.h"

#include <SDL2/SDL_events.h>

#include <array>
#include <cstdint>
#include <vector>

namespace Engine
{

class SdlWindow;

class SdlInputSource final : public InputSource
{
public:
    SdlInputSource();
    // The window must outlive this source.
    explicit SdlInputSource(SdlWindow& window);
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    void HandleEvent(const SDL_Event& event);
    void Poll(int64_t frame, std::vector<InputEvent>& out) override;

    // SDL's key symbol in engine terms; NONE for keys the engine does not name.
    static KeyCode KeyFromSdl(SDL_Keycode symbol);

private:
    struct Finger
    {
        SDL_TouchID touch = 0;
        SDL_FingerID finger = 0;
        bool used = false;
    };

    void HandleMouseButton(const SDL_MouseButtonEvent& button);
    void HandleMouseMotion(const SDL_MouseMotionEvent& motion);
    void HandleFinger(const SDL_TouchFingerEvent& finger, InputEventKind kind);
    void HandleKey(const SDL_KeyboardEvent& key, InputEventKind kind);
    void HandleWindow(const SDL_WindowEvent& window);
    int32_t FindFinger(SDL_TouchID touch, SDL_FingerID finger) const;
    int32_t ClaimFinger(SDL_TouchID touch, SDL_FingerID finger);
    void ApplyCursorVisibility();

    Vector2 FromWindowPixels(int32_t x, int32_t y) const;
    Vector2 FromNormalised(float x, float y) const;
    void DrawableSize(int32_t& width, int32_t& height) const;
    void WindowSize(int32_t& width, int32_t& height) const;

    SdlWindow* m_window = nullptr;
    int m_listenerId = 0;
    std::vector<InputEvent> m_pending;
    std::array<Finger, InputSystem::MAX_POINTERS> m_fingers{}; // index 0 (the mouse) unused
    bool m_cursorShown = true;
};

} // namespace Engine
