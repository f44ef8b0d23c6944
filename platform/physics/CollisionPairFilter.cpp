#include "platform/physics/CollisionPairFilter.h"

#include "platform/physics/PhysicsWorld.h"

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
    Rigidbody* bodyA = PhysicsWorld::BodyOf(a);
    if (bodyA && bodyA == PhysicsWorld::BodyOf(b))
        return false;
    if (!a->hasContactResponse() || !b->hasContactResponse())
        return true;
    return !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
}

} // namespace Engine
