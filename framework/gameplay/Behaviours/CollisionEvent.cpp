/*
 * Hands one contact to two audiences: colliders for bindings, records for listeners.
 */
#include "framework/gameplay/Behaviours/CollisionEvent.h"

namespace MWGameplay
{

void CollisionEvent::Invoke(const Engine::Collision& collision)
{
    m_bindings.Invoke(collision.collider);
    m_listeners.Send(collision);
}

} // namespace MWGameplay
