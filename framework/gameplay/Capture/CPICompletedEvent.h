#pragma once
// The end of the capture sequence: a static event for the capture scene's parts, and a
// component whose TriggerCompleteEvent the sequence's animation or timeline calls at its end.

#include "platform/events/Event.h"
#include "platform/scene/Behaviour.h"

class CPICompletedEvent : public Engine::Behaviour
{
public:
    static inline Engine::Event<> CPILevelComplete{Engine::EventScope::STATIC};

    static void SendLevelCompleteEvent() { CPILevelComplete.Send(); }
    // For authored calls at the end of the sequence.
    void TriggerCompleteEvent() { SendLevelCompleteEvent(); }
};
