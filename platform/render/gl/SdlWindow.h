#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context, or SDL's off-screen video
// driver (an EGL surface with no display, for screenshots and golden images). It also pumps
// SDL's events: it handles quit, focus and minimise itself (reporting them to Application) and
// hands every event to its listeners, in the order they were added (the input system listens).
//
// Creating a window where there is no display fails with a message that suggests --headless or
// off-screen rendering; the caller prints it.

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace Engine
{

struct WindowOptions
{
    std::string title = "Squad";
    int32_t width = 540; // portrait, like a phone
    int32_t height = 960;
    bool resizable = true;
    bool offscreen = false; // SDL's "offscreen" driver: no display needed, nothing shown
    bool vsync = true;      // windows only
};

class SdlWindow
{
public:
    using EventListener = std::function<void(const SDL_Event&)>;

    // Null with `error` saying why (no display, no GL 3.3, no EGL for off-screen use).
    static std::unique_ptr<SdlWindow> Create(const WindowOptions& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // The drawable area in pixels (may differ from the window size on high-density screens).
    int32_t Width() const;
    int32_t Height() const;
    bool IsOffscreen() const { return m_offscreen; }
    const std::string& VideoDriver() const { return m_driver; }
    SDL_Window* Handle() const { return m_window; }
    void MakeCurrent();
    void SwapBuffers();

    // Returns an id for RemoveEventListener. Listeners may add or remove listeners while
    // events are handed out; the change counts from the next event.
    int AddEventListener(EventListener listener);
    void RemoveEventListener(int id);
    // Takes every pending event. Call once per frame, before the world's frame.
    void PumpEvents();

private:
    SdlWindow() = default;
    void HandleWindowEvent(const SDL_Event& event);

    struct Listener
    {
        int id;
        EventListener call;
    };

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr; // SDL_GLContext
    bool m_offscreen = false;
    std::string m_driver;
    std::deque<Listener> m_listeners; // a deque: listeners added during an event move nothing
    int m_nextListenerId = 1;
};

} // namespace Engine
