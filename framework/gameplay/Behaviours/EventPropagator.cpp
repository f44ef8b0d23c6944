/*
 * Reflects the authored bindings and passes them each event name unchanged, without filtering.
 */
#include "framework/gameplay/Behaviours/EventPropagator.h"

void EventPropagator::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_event", m_event);
}

void EventPropagator::PropagateEvent(const std::string& eventName)
{
    m_event.Invoke(eventName);
}
