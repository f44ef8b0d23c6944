#pragma once
// Forwards a named event to the calls a designer bound to it: an animation event or a button
// calls PropagateEvent("open"), and every authored call in m_event receives "open".

#include "platform/assets/EventBindings.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

#include <string>

class EventPropagator : public Engine::Behaviour
{
public:
    using StringEvent = Engine::EventBindings<std::string>;

    void Reflect(Engine::Fields& fields) override;

    void PropagateEvent(const std::string& eventName);

    const StringEvent& Event() const { return m_event; }

private:
    StringEvent m_event;
};
