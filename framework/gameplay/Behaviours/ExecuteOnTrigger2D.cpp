/*
 * Passes a reported 2D overlap start to its single set of bindings; stay and exit have no
 * counterpart.
 */
#include "framework/gameplay/Behaviours/ExecuteOnTrigger2D.h"

namespace MWGameplay
{

void ExecuteOnTrigger2D::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_events", m_events);
}

void ExecuteOnTrigger2D::OnTriggerEnter2D(Engine::Component* other)
{
    m_events.Invoke(other);
}

} // namespace MWGameplay
