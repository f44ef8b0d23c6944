#pragma once
// Application state and its notifications: focus, pause and quit. The platform layer (the SDL
// window, the headless runner) reports changes here; behaviours that override
// OnApplicationFocus/Pause/Quit hear them, and so does every listener of the events below.

#include "platform/events/Event.h"

#include <string>

namespace Engine
{

class Application
{
public:
    static bool IsFocused() { return s_focused; }
    static bool IsPaused() { return s_paused; }
    static bool IsQuitRequested() { return s_quitRequested; }

    // Asks the main loop to end after the current frame.
    static void Quit() { s_quitRequested = true; }

    // Called by the platform when the state changes; a repeated value sends nothing.
    static void SetFocused(bool focused);
    static void SetPaused(bool paused);
    // Sends the quit notification once (the main loop calls it before tearing down).
    static void NotifyQuitting();

    static void ResetState(); // for world resets

    static inline Event<bool> focusChanged{EventScope::STATIC};
    static inline Event<bool> pauseChanged{EventScope::STATIC};
    static inline Event<> quitting{EventScope::STATIC};

private:
    static inline bool s_focused = true;
    static inline bool s_paused = false;
    static inline bool s_quitRequested = false;
    static inline bool s_quitSent = false;
};

} // namespace Engine
