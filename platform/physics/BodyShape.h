#pragma once
// The shape a body collides with, made of its solid colliders: a lone collider at the body's
// origin lends its own shape; otherwise a compound holds every part at its pose relative to the
// body. A body with no solid colliders has an empty shape.

class btCollisionShape;

namespace Engine
{

class Collider;
class PhysicsBackend;
class Rigidbody;

class BodyShape
{
public:
    // Never destroyed: bodies torn down at process exit still point at it.
    static btCollisionShape* Empty();

    // Builds the shape from the body's parts. A body in the world is re-filed in Bullet's pair
    // cache, and whatever rested on the old shape is woken.
    static void Rebuild(Rigidbody& body, PhysicsBackend& backend);
    // A part on another object moved relative to the body: its pose in the compound follows.
    static void UpdatePartPose(Rigidbody& body, Collider& part);

private:
    static void SetLocalPose(const Rigidbody& body, Collider& part);
};

} // namespace Engine
