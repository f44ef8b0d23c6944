#include "platform/physics/CollisionPairFilter.h"

#include "platform/physics/PhysicsLookup.h"

#include <btBulletDynamicsCommon.h>

namespace Engine
{

bool CollisionPairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const
{
    if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) ||
        !(proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask))
        return false;
    auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    // Objects Bullet made for itself (none today) carry no user index: let Bullet decide.
    if (a->getUserIndex() == 0 || b->getUserIndex() == 0)
        return true;
    // Solid pairs first, without touching our components: this runs for every new box overlap
    // and every object a fast body's sweep passes. A solid Bullet object is either a body or a
    // collider of no body, so two solids never share a body.
    if (a->hasContactResponse() && b->hasContactResponse())
        return !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
    // A trigger on a body is an object of its own: keep it from pairing with its body.
    Rigidbody* bodyA = PhysicsLookup::BodyOf(a);
    return !bodyA || bodyA != PhysicsLookup::BodyOf(b);
}

} // namespace Engine
