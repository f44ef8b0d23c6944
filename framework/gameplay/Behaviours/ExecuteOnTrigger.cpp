/*
 * Routes the three trigger callbacks to one set of bindings each; it neither filters the other
 * collider nor remembers which ones are inside.
 */
#include "framework/gameplay/Behaviours/ExecuteOnTrigger.h"

namespace MWGameplay
{

void ExecuteOnTrigger::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    // These are plain bindings, so unlike CollisionEvent they offer no separate listeners for
    // code.
    fields.Field("m_onEnterEvents", m_onEnterEvents);
    fields.Field("m_onExitEvents", m_onExitEvents);
    fields.Field("m_onStayEvents", m_onStayEvents);
}

void ExecuteOnTrigger::OnTriggerEnter(Engine::Collider* other)
{
    m_onEnterEvents.Invoke(other);
}

void ExecuteOnTrigger::OnTriggerStay(Engine::Collider* other)
{
    m_onStayEvents.Invoke(other);
}

void ExecuteOnTrigger::OnTriggerExit(Engine::Collider* other)
{
    m_onExitEvents.Invoke(other);
}

} // namespace MWGameplay
