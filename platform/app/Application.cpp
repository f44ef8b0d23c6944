/*
 * Keeps the focus, pause and quit state and passes changes on, first to the world's behaviours and
 * then to event listeners. The state is stored before anything is sent, so a handler reads the new
 * value and a nested call with that value returns early.
 */
#include "platform/app/Application.h"

#include "platform/scene/World.h"

namespace Engine
{

void Application::Quit()
{
    // Quit only raises a flag; NotifyQuitting sends the notification.
    WatchWorldResets();
    s_quitRequested = true;
}

void Application::SetFocused(bool focused)
{
    if (s_focused == focused)
        return;
    WatchWorldResets();
    s_focused = focused;
    World::Get().SendApplicationFocus(focused);
    focusChanged.Send(focused);
}

void Application::SetPaused(bool paused)
{
    if (s_paused == paused)
        return;
    WatchWorldResets();
    s_paused = paused;
    World::Get().SendApplicationPause(paused);
    pauseChanged.Send(paused);
}

void Application::NotifyQuitting()
{
    if (s_quitSent)
        return;
    WatchWorldResets();
    s_quitSent = true;
    World::Get().SendApplicationQuit();
    quitting.Send();
}

void Application::WatchWorldResets()
{
    // The world keeps its reset hooks across resets, so one registration lasts the process.
    static const int hookId = World::Get().AddResetHook(&Application::ResetState);
    (void)hookId;
}

void Application::SetTargetFrameRate(int32_t framesPerSecond)
{
    WatchWorldResets();
    s_targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1;
}

// Assigns the fields directly, so a reset sends no focus or pause events, and the quit
// notification can be sent again afterwards.
void Application::ResetState()
{
    s_targetFrameRate = -1;
    s_focused = true;
    s_paused = false;
    s_quitRequested = false;
    s_quitSent = false;
}

} // namespace Engine
