#pragma once
// What OnCollisionEnter/Stay/Exit receive: the other collider and its body, how fast they met,
// and where they touch. Pointers and contacts are valid for the length of the call only.

#include "platform/core/MathTypes.h"
#include "platform/physics/ContactPoint.h"

#include <span>

namespace Engine
{

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Collision
{
    Collider* collider = nullptr;     // the other collider
    Rigidbody* rigidbody = nullptr;   // the body the other collider belongs to, if any
    Collider* thisCollider = nullptr; // the receiving side's collider
    // The other side's velocity minus this side's, both taken before the step in which the
    // contact was found (zero for colliders without a body).
    Vector3 relativeVelocity{};
    // Up to four points; empty on exit.
    std::span<const ContactPoint> contacts;

    GameObject* GetGameObject() const;
    Transform* GetTransform() const;
    size_t ContactCount() const { return contacts.size(); }
    const ContactPoint& GetContact(size_t index) const { return contacts[index]; }
};

} // namespace Engine
