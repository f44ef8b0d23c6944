#include "platform/app/Application.h"

#include "platform/scene/World.h"

namespace Engine
{

void Application::SetFocused(bool focused)
{
    if (s_focused == focused)
        return;
    s_focused = focused;
    World::Get().SendApplicationFocus(focused);
    focusChanged.Send(focused);
}

void Application::SetPaused(bool paused)
{
    if (s_paused == paused)
        return;
    s_paused = paused;
    World::Get().SendApplicationPause(paused);
    pauseChanged.Send(paused);
}

void Application::NotifyQuitting()
{
    if (s_quitSent)
        return;
    s_quitSent = true;
    World::Get().SendApplicationQuit();
    quitting.Send();
}

void Application::ResetState()
{
    s_focused = true;
    s_paused = false;
    s_quitRequested = false;
    s_quitSent = false;
}

} // namespace Engine
