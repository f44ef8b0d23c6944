/*
 * Routes the three contact callbacks to one CollisionEvent each, keeping no state between phases.
 */
#include "framework/gameplay/Behaviours/ExecuteOnCollision.h"

namespace MWGameplay
{

void ExecuteOnCollision::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    // Each event reflects only its bindings, as ReflectAs shows; code listeners are not part of
    // the data and have to be added at run time.
    fields.Field("m_onEnterEvents", m_onEnterEvents);
    fields.Field("m_onExitEvents", m_onExitEvents);
    fields.Field("m_onStayEvents", m_onStayEvents);
}

void ExecuteOnCollision::OnCollisionEnter(const Engine::Collision& collision)
{
    m_onEnterEvents.Invoke(collision);
}

void ExecuteOnCollision::OnCollisionStay(const Engine::Collision& collision)
{
    m_onStayEvents.Invoke(collision);
}

void ExecuteOnCollision::OnCollisionExit(const Engine::Collision& collision)
{
    m_onExitEvents.Invoke(collision);
}

} // namespace MWGameplay
