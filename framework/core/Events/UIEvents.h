#pragma once
// The core UI's notifications: the number of open pop-ups, sent whenever it changes.

#include "platform/events/Event.h"

#include <cstdint>

namespace MWCore::Events
{

class UIEvents
{
public:
    UIEvents() = delete;

    static inline Engine::Event<int32_t> PopUpShown{Engine::EventScope::STATIC};

    static void SendPopUpShownEvent(int32_t popupsActive) { PopUpShown.Send(popupsActive); }
};

} // namespace MWCore::Events
