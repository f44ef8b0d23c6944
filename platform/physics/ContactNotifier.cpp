/*
 * Turns the tracker's events into behaviour callbacks, one pair at a time. Deliver picks the
 * trigger or collision path, each of which wraps the phase's hook in a callable and hands it to
 * SendToSide, first for side A and then for side B. Handlers may change the scene, so nothing
 * found before a call is relied on after it: colliders are found again by id and serial, and a
 * failed lookup ends the pair.
 */
#include "platform/physics/ContactNotifier.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/GameObject.h"

namespace Engine
{

// The id finds the collider and the serial ties it to one registration: a collider that left the
// world and came back under a new serial no longer matches pairs recorded before.
Collider* ContactNotifier::Resolve(ObjectId id, uint32_t serial)
{
    // Collider ids only ever name colliders, so the slot's object is one while the generation
    // matches.
    auto* collider = static_cast<Collider*>(ObjectTable::Resolve(id));
    if (!collider || !collider->IsLive() || collider->m_serial != serial || !collider->IsInWorld())
        return nullptr;
    return collider;
}

namespace
{
uint32_t HookOf(ContactPhase phase, uint32_t enter, uint32_t stay, uint32_t exit)
{
    switch (phase)
    {
    case ContactPhase::ENTER:
        return enter;
    case ContactPhase::STAY:
        return stay;
    case ContactPhase::EXIT:
        break;
    }
    return exit;
}
} // namespace

void ContactNotifier::Deliver(const ContactTracker& tracker)
{
    for (const ContactEvent& event : tracker.Events())
    {
        const ContactPair& pair = tracker.PairOf(event);
        if (pair.trigger)
            DeliverTrigger(pair, event.phase);
        else
            DeliverCollision(pair, event.phase);
    }
}

// Calls the listeners of one side and returns false once either collider is gone, which tells the
// caller to skip the other side. Having no listeners still returns true, so the other side gets
// its turn.
template <class Send>
bool ContactNotifier::SendToSide(ObjectId self, uint32_t selfSerial, ObjectId other, uint32_t otherSerial,
                                 uint32_t hook, Send&& send)
{
    Collider* selfCollider = Resolve(self, selfSerial);
    if (!selfCollider || !Resolve(other, otherSerial))
        return false;
    for (int target = 0; target < 2; ++target)
    {
        GameObject* object = selfCollider->GetGameObject();
        // The first pass covers the collider's own object, the second its body's object. When both
        // are the same object the second pass is dropped, or its behaviours would be called twice.
        if (target == 1)
        {
            Rigidbody* body = selfCollider->AttachedRigidbody();
            if (!body || body->GetGameObject() == object)
                break;
            object = body->GetGameObject();
        }
        HookSummary& summary = target == 0 ? selfCollider->m_ownHooks : selfCollider->m_bodyHooks;
        if (!(summary.Of(*object) & hook))
            continue;
        // The id is taken before any handler runs, because the object itself may be destroyed by
        // one.
        const ObjectId objectId = object->GetObjectId();
        // The loop goes by index and reads the size anew each time, since a handler may add or
        // remove components and so invalidate an iterator.
        for (size_t i = 0; i < object->Components().size(); ++i)
        {
            Component* component = object->Components()[i].get();
            const ComponentType* type = component->Type();
            if (!type || !(type->hookMask & hook))
                continue;
            // The cast relies on only behaviour types having hook bits in their hookMask.
            auto* behaviour = static_cast<Behaviour*>(component);
            if (!behaviour->IsLive() || !behaviour->IsActiveAndEnabled())
                continue;
            Collider* otherCollider = Resolve(other, otherSerial);
            if (!otherCollider)
                return false;
            send(*behaviour, *selfCollider, *otherCollider);
            // The handler may have deactivated, destroyed or changed anything: look it all up again.
            selfCollider = Resolve(self, selfSerial);
            object = static_cast<GameObject*>(ObjectTable::Resolve(objectId));
            if (!selfCollider || !object)
                return false;
        }
    }
    return true;
}

void ContactNotifier::DeliverTrigger(const ContactPair& pair, ContactPhase phase)
{
    auto send = [phase](Behaviour& behaviour, Collider&, Collider& other)
    {
        switch (phase)
        {
        case ContactPhase::ENTER:
            behaviour.OnTriggerEnter(&other);
            break;
        case ContactPhase::STAY:
            behaviour.OnTriggerStay(&other);
            break;
        case ContactPhase::EXIT:
            behaviour.OnTriggerExit(&other);
            break;
        }
    };
    const uint32_t hook = HookOf(phase, HOOK_TRIGGER_ENTER, HOOK_TRIGGER_STAY, HOOK_TRIGGER_EXIT);
    if (SendToSide(pair.colliderA, pair.serialA, pair.colliderB, pair.serialB, hook, send))
        SendToSide(pair.colliderB, pair.serialB, pair.colliderA, pair.serialA, hook, send);
}

void ContactNotifier::DeliverCollision(const ContactPair& pair, ContactPhase phase)
{
    // With a count of 0 on exit, both spans below are empty and no contacts are copied.
    const size_t count = phase == ContactPhase::EXIT ? 0 : pair.contactCount;
    for (size_t i = 0; i < count; ++i)
    {
        // Side B needs the normals the other way round: (0, 1, 0) for side A becomes (0, -1, 0).
        // The flipped copies live in a member, so they outlast the calls whose spans point at
        // them.
        m_flipped[i] = pair.contacts[i];
        m_flipped[i].normal = -pair.contacts[i].normal;
    }
    // The returned callable captures by value, because the parameters of the outer lambda are gone
    // by the time SendToSide invokes it.
    auto sender = [phase](std::span<const ContactPoint> contacts, const Vector3& relativeVelocity)
    {
        return [phase, contacts, relativeVelocity](Behaviour& behaviour, Collider& self, Collider& other)
        {
            Collision collision;
            collision.collider = &other;
            collision.rigidbody = other.AttachedRigidbody();
            collision.thisCollider = &self;
            collision.relativeVelocity = relativeVelocity;
            collision.contacts = contacts;
            switch (phase)
            {
            case ContactPhase::ENTER:
                behaviour.OnCollisionEnter(collision);
                break;
            case ContactPhase::STAY:
                behaviour.OnCollisionStay(collision);
                break;
            case ContactPhase::EXIT:
                behaviour.OnCollisionExit(collision);
                break;
            }
        };
    };
    std::span<const ContactPoint> seenFromA(pair.contacts.data(), count);
    std::span<const ContactPoint> seenFromB(m_flipped.data(), count);
    const uint32_t hook = HookOf(phase, HOOK_COLLISION_ENTER, HOOK_COLLISION_STAY, HOOK_COLLISION_EXIT);
    // Relative velocity is the other side's minus the receiver's, so side B gets it negated: with
    // A moving at 2 and B at 5 along an axis, A is told 3 and B is told -3.
    if (SendToSide(pair.colliderA, pair.serialA, pair.colliderB, pair.serialB, hook,
                   sender(seenFromA, pair.relativeVelocity)))
        SendToSide(pair.colliderB, pair.serialB, pair.colliderA, pair.serialA, hook,
                   sender(seenFromB, -pair.relativeVelocity));
}

} // namespace Engine
