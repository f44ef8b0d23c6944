#pragma once
// Application state and its notifications: focus, pause and quit. The platform layer (the SDL
// window, the headless runner) reports changes here; behaviours that override
// OnApplicationFocus/Pause/Quit hear them, and so does every listener of the events below.

#include "platform/events/Event.h"

#include <cstdint>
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
    static void Quit();

    // The frames a second the windowed main loop aims for; -1 (the default): as many as the
    // display's refresh gives. A value of 0 or less means -1. Runs on a fixed clock (headless,
    // screenshots) are not paced.
    static int32_t TargetFrameRate() { return s_targetFrameRate; }
    static void SetTargetFrameRate(int32_t framesPerSecond);

    // Called by the platform when the state changes; a repeated value sends nothing.
    static void SetFocused(bool focused);
    static void SetPaused(bool paused);
    // Sends the quit notification once (the main loop calls it before tearing down).
    static void NotifyQuitting();

    static inline Event<bool> focusChanged{EventScope::STATIC};
    static inline Event<bool> pauseChanged{EventScope::STATIC};
    static inline Event<> quitting{EventScope::STATIC};

private:
    // A world reset puts the state back to its start-up values through a reset hook, added the
    // first time the state changes (the state cannot differ from its start-up values before).
    static void WatchWorldResets();
    static void ResetState();

    static inline bool s_focused = true;
    static inline bool s_paused = false;
    static inline bool s_quitRequested = false;
    static inline bool s_quitSent = false;
    static inline int32_t s_targetFrameRate = -1;
};

} // namespace Engine
