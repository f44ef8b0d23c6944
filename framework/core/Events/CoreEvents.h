#pragma once
// The core's application notifications, raised by the start-up around its own handling: the
// high-priority ones before the core's services have reacted to a pause or quit, the
// low-priority ones after (when the saved data has been written); the new-play count; the back
// action and the end of a pop-up.

#include "platform/events/Event.h"

#include <cstdint>

namespace MWCore::UI
{
class PopUpBase;
}

namespace MWCore::Events
{

class CoreEvents
{
public:
    CoreEvents() = delete;

    // true: the application is pausing (it lost focus); false: it goes on.
    static inline Engine::Event<bool> ApplicationPauseHighPriority{Engine::EventScope::STATIC};
    static inline Engine::Event<bool> ApplicationPauseLowPriority{Engine::EventScope::STATIC};
    static inline Engine::Event<> ApplicationQuitHighPriority{Engine::EventScope::STATIC};
    static inline Engine::Event<> ApplicationQuitLowPriority{Engine::EventScope::STATIC};
    // A play was recorded (Mallow.RecordNewPlay); the argument is the new total.
    static inline Engine::Event<int32_t> NewPlayRecorded{Engine::EventScope::STATIC};
    // The platform's back action (Escape on the desktop).
    static inline Engine::Event<> SystemBackPressed{Engine::EventScope::STATIC};
    // A pop-up is at the end of its life (sent from its teardown).
    static inline Engine::Event<UI::PopUpBase*> PopupClosed{Engine::EventScope::STATIC};

    static void SendApplicationPauseHighPriorityEvent(bool paused)
    {
        ApplicationPauseHighPriority.Send(paused);
    }
    static void SendApplicationPauseLowPriorityEvent(bool paused)
    {
        ApplicationPauseLowPriority.Send(paused);
    }
    static void SendApplicationQuitHighPriorityEvent() { ApplicationQuitHighPriority.Send(); }
    static void SendApplicationQuitLowPriorityEvent() { ApplicationQuitLowPriority.Send(); }
    static void SendNewPlayRecordedEvent(int32_t totalPlays) { NewPlayRecorded.Send(totalPlays); }
    static void SendSystemBackPressedEvent() { SystemBackPressed.Send(); }
    static void SendPopupClosedEvent(UI::PopUpBase* popUp) { PopupClosed.Send(popUp); }
};

} // namespace MWCore::Events
