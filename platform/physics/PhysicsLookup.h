#pragma once
// From the Bullet objects of the physics world to the components they stand for, and from
// components to their poses and shapes in Bullet. A Bullet object's user index says what its
// user pointer is: a collider of its own, or a body whose shape is made of its solid colliders.

#include "platform/core/MathTypes.h"

#include <vector>

class btCollisionObject;
class btCollisionShape;
class btTransform;

namespace Engine
{

class Collider;
class Rigidbody;
class Transform;

class PhysicsLookup
{
public:
    static constexpr int COLLIDER_OBJECT = 1;
    static constexpr int BODY_OBJECT = 2;

    // `partIndex` is the part of a body's compound shape (Bullet's contact and hit indices).
    static Collider* ColliderOf(const btCollisionObject* object, int partIndex);
    static Rigidbody* BodyOf(const btCollisionObject* object);
    static btTransform WorldTransformOf(const Collider& collider);
    static const btCollisionShape* ShapeOf(const Collider& collider);
    static const std::vector<Collider*>& PartsOf(const Rigidbody& body);
    // Where a shape centred at `localCenter` in a Transform's space sits in the world.
    static btTransform PoseOf(const Transform& transform, const Vector3& localCenter);
};

} // namespace Engine
