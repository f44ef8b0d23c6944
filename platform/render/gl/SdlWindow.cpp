/*
 * Opens a visible or hidden SDL window with an OpenGL 3.3 core context and passes SDL's events to
 * the application and to registered listeners. Create starts video, sets the GL attributes, then
 * makes the window and the context; each step depends on the one before, and a failure returns
 * null. The destructor undoes the steps in reverse. PumpEvents must run on the thread that started
 * video, because SDL allows polling only there.
 */
#include "platform/render/gl/SdlWindow.h"

#include "platform/app/Application.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace Engine
{

namespace
{
constexpr const char* OFFSCREEN_DRIVER = "offscreen";

// Drivers SDL falls back to when it finds no display: they cannot show a window.
bool ShowsNothing(const std::string& driver)
{
    return driver == OFFSCREEN_DRIVER || driver == "dummy" || driver == "evdev";
}

// Starts SDL's video with the driver asked for, leaving the driver hint as it was.
bool StartVideo(bool offscreen, std::string& error)
{
    // SDL chooses its driver when video first starts, so a running one cannot be switched. An
    // off-screen request therefore fails unless the offscreen driver is already in use.
    if (SDL_WasInit(SDL_INIT_VIDEO))
    {
        const char* current = SDL_GetCurrentVideoDriver();
        if (offscreen && (!current || std::string(current) != OFFSCREEN_DRIVER))
        {
            error = std::string("SDL video already runs with the '") + (current ? current : "?") +
                    "' driver; off-screen rendering needs the 'offscreen' driver";
            return false;
        }
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; // counts one more user
    }
    const char* previous = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // The string behind previous belongs to SDL and may be freed when the hint is set below, so
    // its text is copied first. Afterwards previous serves only to tell whether a hint existed.
    const std::string saved = previous ? previous : "";
    if (offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, OFFSCREEN_DRIVER, SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, previous ? saved.c_str() : nullptr, SDL_HINT_OVERRIDE);
    if (!started)
        error = std::string("cannot start SDL video: ") + SDL_GetError();
    return started;
}

std::string NoDisplayMessage(const std::string& detail)
{
    return "cannot open a window: " + detail +
           ". There is no display here (DISPLAY and WAYLAND_DISPLAY are not set?); run with --headless to "
           "play without a window, or --screenshot FILE to render off-screen";
}
} // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowOptions& options, std::string& error)
{
    std::string startError;
    if (!StartVideo(options.offscreen, startError))
    {
        error = options.offscreen ? startError : NoDisplayMessage(startError);
        return nullptr;
    }
    // From here on, an early return destroys this object, and its destructor gives back the video
    // start and skips handles that are still null.
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    const char* driver = SDL_GetCurrentVideoDriver();
    window->m_driver = driver ? driver : "";
    window->m_offscreen = options.offscreen;
    if (!options.offscreen && ShowsNothing(window->m_driver))
    {
        error = NoDisplayMessage("SDL found only its '" + window->m_driver + "' video driver");
        return nullptr; // the destructor stops video again
    }

    // These must be set before SDL_CreateWindow, because the window's pixel format is chosen from
    // them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, options.offscreen ? 0 : 1);
    // The backend draws into its own buffers; the window's needs no depth.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (options.offscreen)
        flags |= SDL_WINDOW_HIDDEN;
    // Sizes of zero or less are raised to 1.
    window->m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!window->m_window)
    {
        error = std::string("cannot create the window: ") + SDL_GetError();
        return nullptr;
    }
    window->m_context = SDL_GL_CreateContext(window->m_window);
    if (!window->m_context)
    {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError() +
                (options.offscreen ? " (off-screen rendering needs EGL and Mesa: libegl1, libegl-mesa0, "
                                     "libgl1-mesa-dri)"
                                   : "");
        return nullptr;
    }
    // Acts on the current context, which SDL_GL_CreateContext has just made this one. The result
    // is ignored, so a driver that refuses vsync does not make Create fail.
    SDL_GL_SetSwapInterval(options.vsync && !options.offscreen ? 1 : 0);
    return window;
}

// The context goes before its window, and both go before video. SDL counts the users of a
// subsystem, so the last call drops only the one added by StartVideo, and video keeps running for
// any others.
SdlWindow::~SdlWindow()
{
    if (m_context)
        SDL_GL_DeleteContext(m_context);
    if (m_window)
        SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Returns pixels, not window units: a window 800 units wide on a display scaled by 2 gives 1600.
// Viewports need the pixel size.
int32_t SdlWindow::Width() const
{
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    return width;
}

int32_t SdlWindow::Height() const
{
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    return height;
}

void SdlWindow::MakeCurrent()
{
    SDL_GL_MakeCurrent(m_window, m_context);
}

void SdlWindow::SwapBuffers()
{
    SDL_GL_SwapWindow(m_window);
}

// An empty listener still gets an id but is not stored, so removing that id later does nothing.
// Ids must stay clear of 0, which marks a removed entry.
int SdlWindow::AddEventListener(EventListener listener)
{
    const int id = m_nextListenerId++;
    if (listener)
        m_listeners.push_back(Listener{id, std::move(listener)});
    return id;
}

// Only marks the entry, so positions in m_listeners do not shift while PumpEvents is looping over
// them. A listener may remove itself or a later one during a call; the later one then no longer
// receives the current event.
void SdlWindow::RemoveEventListener(int id)
{
    for (Listener& listener : m_listeners)
        if (listener.id == id)
            listener.id = 0; // dropped after the current event
}

void SdlWindow::HandleWindowEvent(const SDL_Event& event)
{
    if (event.type == SDL_QUIT)
    {
        Application::Quit();
        return;
    }
    if (event.type != SDL_WINDOWEVENT)
        return;
    switch (event.window.event)
    {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        Application::SetFocused(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        Application::SetFocused(false);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        Application::SetPaused(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        Application::SetPaused(false);
        break;
    default:
        break;
    }
}

// Drains the whole queue, and for each event updates the application's state before any listener
// runs, so listeners already see the new focus or pause state.
void SdlWindow::PumpEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        HandleWindowEvent(event);
        // The count is fixed before the loop, so a listener added during a call first hears the
        // next event: with two stored and a third added, the loop still stops after two.
        const size_t count = m_listeners.size();
        for (size_t i = 0; i < count; ++i)
        {
            if (m_listeners[i].id != 0)
                m_listeners[i].call(event);
        }
        // Runs once the loop has finished with its indices. An entry removed between pumps stays
        // in the list, uncalled, until the next event arrives.
        std::erase_if(m_listeners, [](const Listener& l) { return l.id == 0; });
    }
}

} // namespace Engine
