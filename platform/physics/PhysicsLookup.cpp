/*
 * Gets from Bullet objects back to components through the user index and pointer that PhysicsWorld
 * sets on them, and works out a collider's pose. The index is tested before the pointer is cast,
 * since the pointer carries no type of its own. The pose comes from the body, the collider's own
 * object or its Transform, depending on the placement.
 */
#include "platform/physics/PhysicsLookup.h"

#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"

#include <btBulletDynamicsCommon.h>

namespace Engine
{

using BulletConvert::ToBullet;

Collider* PhysicsLookup::ColliderOf(const btCollisionObject* object, int partIndex)
{
    if (object->getUserIndex() == COLLIDER_OBJECT)
        return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != BODY_OBJECT)
        return nullptr;
    auto* body = static_cast<Rigidbody*>(object->getUserPointer());
    if (body->m_parts.empty())
        return nullptr;
    // Without a compound the part index is ignored, so even -1 gives the first part.
    if (!body->m_compound)
        return body->m_parts[0];
    if (partIndex < 0 || static_cast<size_t>(partIndex) >= body->m_parts.size())
        return nullptr;
    return body->m_parts[partIndex];
}

Rigidbody* PhysicsLookup::BodyOf(const btCollisionObject* object)
{
    if (object->getUserIndex() == BODY_OBJECT)
        return static_cast<Rigidbody*>(object->getUserPointer());
    // A trigger attached to a body yields that body; a collider of no body yields null.
    if (object->getUserIndex() == COLLIDER_OBJECT)
        return static_cast<Collider*>(object->getUserPointer())->m_body;
    return nullptr;
}

btTransform PhysicsLookup::WorldTransformOf(const Collider& collider)
{
    // An attached collider moves with its body, so its local pose is applied first and then the
    // body's Bullet pose.
    if (collider.m_placement == Collider::Placement::ATTACHED && collider.m_body && collider.m_body->m_body)
        return collider.m_body->m_body->getWorldTransform() *
               ToBullet(collider.m_localPosition, collider.m_localRotation);
    if (collider.m_placement == Collider::Placement::STANDALONE && collider.m_object)
        return collider.m_object->getWorldTransform();
    // Pending or unplaced colliders have no current pose in Bullet.
    return PoseOf(*collider.GetTransform(), collider.LocalCenter());
}

const btCollisionShape* PhysicsLookup::ShapeOf(const Collider& collider)
{
    return collider.m_shape.get();
}

const std::vector<Collider*>& PhysicsLookup::PartsOf(const Rigidbody& body)
{
    return body.m_parts;
}

btTransform PhysicsLookup::PoseOf(const Transform& transform, const Vector3& localCenter)
{
    return ToBullet(transform.TransformPoint(localCenter), transform.Rotation());
}

} // namespace Engine
