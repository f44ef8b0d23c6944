// PhysicsWorld: colliders joining, changing and leaving the world. A solid collider of a body
// becomes part of the body's shape; a trigger or a collider of no body is an object of its own
// (standalone); a collider whose body is joining in the same activation waits for it (pending).

#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/core/FiniteCheck.h"
#include "platform/physics/PhysicsBackend.h"
#include "platform/physics/PhysicsLookup.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace Engine
{

void PhysicsWorld::AddCollider(Collider& collider)
{
    if (collider.m_placement != Collider::Placement::NONE)
        return;
    EnsureRegistered();
    if (++m_nextSerial == 0)
        ++m_nextSerial;
    collider.m_serial = m_nextSerial;
    Place(collider, true);
}

void PhysicsWorld::RemoveCollider(Collider& collider)
{
    Unplace(collider);
}

void PhysicsWorld::RefreshCollider(Collider& collider)
{
    if (collider.m_placement == Collider::Placement::NONE)
        return;
    // The serial stays: a pair that still touches after the change is a stay, not a new enter.
    Unplace(collider);
    Place(collider, false);
}

Rigidbody* PhysicsWorld::FindBodyFor(const Collider& collider, bool allowJoining) const
{
    for (Transform* t = collider.GetTransform(); t; t = t->Parent())
    {
        Rigidbody* body = t->GetGameObject()->GetComponent<Rigidbody>();
        if (!body)
            continue;
        if (body->m_inWorld)
            return body;
        // A body on an active object that has not joined yet is being enabled right now (its
        // object's components are enabled in order); it will gather the collider.
        if (allowJoining && body->GetGameObject()->ActiveInHierarchy() && !body->IsBeingDestroyed())
            return body;
    }
    return nullptr;
}

bool PhysicsWorld::EnsureShape(Collider& collider, bool forBody)
{
    const Vector3 scale = collider.GetTransform()->LossyScale();
    const bool bodyMatters = collider.ShapeDependsOnBody();
    if (collider.m_shape && !collider.m_shapeDirty && collider.m_shapeScale == scale &&
        (!bodyMatters || collider.m_shapeForBody == forBody))
        return true;
    collider.m_shape.reset();
    collider.m_shapeScale = scale;
    collider.m_shapeForBody = forBody;
    collider.m_shapeDirty = false;
    if (!IsFinite(scale))
    {
        Log::Error(collider.Describe() + ": the Transform's scale is not finite; the collider is left out");
        return false;
    }
    collider.m_shape = collider.BuildShape(scale, forBody);
    return collider.m_shape != nullptr;
}

void PhysicsWorld::Place(Collider& collider, bool allowJoining)
{
    Rigidbody* body = FindBodyFor(collider, allowJoining);
    if (body && !body->m_inWorld)
    {
        AddPending(collider);
        return;
    }
    if (!EnsureShape(collider, body && !collider.m_isTrigger))
    {
        collider.m_placement = Collider::Placement::INVALID;
        return;
    }
    if (body)
        AttachToBody(collider, *body);
    else
        AddStandalone(collider);
}

void PhysicsWorld::AttachToBody(Collider& collider, Rigidbody& body)
{
    collider.m_body = &body;
    collider.m_bodyHooks = HookSummary{};
    collider.m_onBodyObject = collider.GetGameObject() == body.GetGameObject();
    body.m_attached.push_back(&collider);
    if (collider.m_isTrigger)
    {
        // A trigger stays a volume of its own that follows its Transform, reporting the body.
        AddStandalone(collider);
        return;
    }
    collider.m_placement = Collider::Placement::ATTACHED;
    collider.m_layer = collider.Layer();
    collider.m_transformVersion = collider.GetTransform()->Version();
    body.m_parts.push_back(&collider);
    if (m_batching != &body)
        RebuildBodyShape(body);
}

void PhysicsWorld::AddStandalone(Collider& collider)
{
    if (!collider.m_object)
        collider.m_object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *collider.m_object;
    object.setCollisionShape(collider.m_shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (collider.m_isTrigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    object.setUserIndex(PhysicsLookup::COLLIDER_OBJECT);
    object.setUserPointer(&collider);
    object.setWorldTransform(PhysicsLookup::PoseOf(*collider.GetTransform(), collider.LocalCenter()));
    // Triggers stay awake so that they are tested against static and sleeping colliders too.
    object.forceActivationState(collider.m_isTrigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    collider.m_layer = collider.Layer();
    collider.m_transformVersion = collider.GetTransform()->Version();
    m_backend->World().addCollisionObject(&object, PhysicsBackend::GroupOf(collider.m_layer),
                                          m_config.MaskOfLayer(collider.m_layer));
    collider.m_placement = Collider::Placement::STANDALONE;
    collider.m_listIndex = m_standalone.size();
    m_standalone.push_back(&collider);
}

void PhysicsWorld::AddPending(Collider& collider)
{
    collider.m_placement = Collider::Placement::PENDING;
    collider.m_listIndex = m_pending.size();
    m_pending.push_back(&collider);
}

void PhysicsWorld::RemoveFromList(std::vector<Collider*>& list, Collider& collider)
{
    const size_t index = collider.m_listIndex;
    Collider* last = list.back();
    list[index] = last;
    last->m_listIndex = index;
    list.pop_back();
}

void PhysicsWorld::Unplace(Collider& collider)
{
    Rigidbody* body = collider.m_body;
    switch (collider.m_placement)
    {
    case Collider::Placement::STANDALONE:
        if (!collider.m_isTrigger)
            m_backend->WakeBodiesAround(*collider.m_object);
        m_backend->World().removeCollisionObject(collider.m_object.get());
        RemoveFromList(m_standalone, collider);
        break;
    case Collider::Placement::ATTACHED:
        std::erase(body->m_parts, &collider);
        collider.m_childIndex = -1;
        break;
    case Collider::Placement::PENDING:
        RemoveFromList(m_pending, collider);
        break;
    default:
        break;
    }
    collider.m_placement = Collider::Placement::NONE;
    collider.m_body = nullptr;
    if (!body)
        return;
    std::erase(body->m_attached, &collider);
    if (!collider.m_isTrigger && !body->m_leaving && m_batching != body)
        RebuildBodyShape(*body);
}

void PhysicsWorld::PlacePending()
{
    while (!m_pending.empty())
    {
        Collider& collider = *m_pending.back();
        Unplace(collider);
        if (collider.IsLive() && collider.GetGameObject()->ActiveInHierarchy())
            Place(collider, false);
    }
}

void PhysicsWorld::RefreshAll(std::vector<Collider*>& colliders)
{
    for (Collider* collider : colliders)
        RefreshCollider(*collider);
    colliders.clear();
}

} // namespace Engine
