#include "platform/physics/ContactCollector.h"

#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsLookup.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

#include <btBulletDynamicsCommon.h>

namespace Engine
{

using BulletConvert::FromBullet;

void ContactCollector::Collect(btCollisionDispatcher& dispatcher, const Crossings& crossings,
                               ContactTracker& tracker)
{
    tracker.BeginStep();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m)
    {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        if (manifold.getNumContacts() > 0)
            CollectManifold(manifold, tracker);
    }
    CollectCrossings(crossings, tracker);
    tracker.EndStep();
}

void ContactCollector::CollectManifold(const btPersistentManifold& manifold, ContactTracker& tracker)
{
    // The collider pairs of one manifold and which of its points belong to each.
    struct Found
    {
        Collider* a;
        Collider* b;
        int points[ContactPair::MAX_CONTACTS];
        int count;
    };
    const btCollisionObject* objectA = manifold.getBody0();
    const btCollisionObject* objectB = manifold.getBody1();
    const bool trigger = !objectA->hasContactResponse() || !objectB->hasContactResponse();
    const float limit = trigger ? 0.0f : PhysicsWorld::CONTACT_OFFSET;

    // One manifold holds at most four points, so at most four collider pairs (parts of a
    // compound can touch different parts of the other side).
    Found found[ContactPair::MAX_CONTACTS];
    int foundCount = 0;
    const int points = manifold.getNumContacts();
    for (int p = 0; p < points; ++p)
    {
        const btManifoldPoint& point = manifold.getContactPoint(p);
        if (point.getDistance() > limit)
            continue;
        Collider* a = PhysicsLookup::ColliderOf(objectA, point.m_index0);
        Collider* b = PhysicsLookup::ColliderOf(objectB, point.m_index1);
        if (!a || !b || a == b)
            continue;
        int slot = 0;
        while (slot < foundCount && (found[slot].a != a || found[slot].b != b))
            ++slot;
        if (slot == foundCount)
        {
            found[slot].a = a;
            found[slot].b = b;
            found[slot].count = 0;
            ++foundCount;
        }
        found[slot].points[found[slot].count++] = p;
    }
    const uint32_t hooks = trigger ? HOOK_TRIGGER : HOOK_COLLISION;
    for (int f = 0; f < foundCount; ++f)
    {
        Collider& first = *found[f].a;
        Collider& second = *found[f].b;
        if (!Listened(first, second, hooks))
            continue;
        ContactPair& pair = AddPair(tracker, first, second, trigger);
        if (!trigger)
            AddContacts(pair, manifold, found[f].points, found[f].count, first.m_serial > second.m_serial);
    }
}

// A crossing the step's end no longer overlaps is a pair of this step all the same: it enters,
// and exits in the next step. One the end still overlaps is merged with the manifold's pair.
void ContactCollector::CollectCrossings(const Crossings& crossings, ContactTracker& tracker)
{
    for (const SweptDynamicsWorld::TriggerCrossing& crossing : crossings)
    {
        // A swept body has one convex shape: its one solid part.
        Collider* mover = PhysicsLookup::ColliderOf(crossing.body, 0);
        Collider* trigger = PhysicsLookup::ColliderOf(crossing.trigger, 0);
        if (mover && trigger && mover != trigger && Listened(*mover, *trigger, HOOK_TRIGGER))
            AddPair(tracker, *mover, *trigger, true);
    }
}

bool ContactCollector::Listened(Collider& a, Collider& b, uint32_t hooks)
{
    return ((ListenedHooks(a) | ListenedHooks(b)) & hooks) != 0;
}

uint32_t ContactCollector::ListenedHooks(Collider& collider)
{
    GameObject& object = *collider.GetGameObject();
    uint32_t hooks = collider.m_ownHooks.Of(object);
    if (collider.m_body && collider.m_body->GetGameObject() != &object)
        hooks |= collider.m_bodyHooks.Of(*collider.m_body->GetGameObject());
    return hooks;
}

bool ContactCollector::Awake(const Rigidbody* body)
{
    return body && !body->m_isKinematic && body->m_body->isActive();
}

// The pair is kept with the lower serial first.
ContactPair& ContactCollector::AddPair(ContactTracker& tracker, const Collider& first, const Collider& second,
                                       bool trigger)
{
    const bool swap = first.m_serial > second.m_serial;
    const Collider& a = swap ? second : first;
    const Collider& b = swap ? first : second;
    ContactPair& pair = tracker.Add();
    pair.key = ContactTracker::KeyOf(a.m_serial, b.m_serial);
    pair.colliderA = a.GetObjectId();
    pair.colliderB = b.GetObjectId();
    pair.serialA = a.m_serial;
    pair.serialB = b.m_serial;
    pair.trigger = trigger;
    const Vector3 velocityA = a.m_body ? a.m_body->m_preStepVelocity : Vector3{};
    const Vector3 velocityB = b.m_body ? b.m_body->m_preStepVelocity : Vector3{};
    pair.relativeVelocity = velocityB - velocityA;
    if (!trigger)
        pair.resting = !Awake(a.m_body) && !Awake(b.m_body);
    return pair;
}

// `swapped` when the pair's first collider is the manifold's second object.
void ContactCollector::AddContacts(ContactPair& pair, const btPersistentManifold& manifold, const int* points,
                                   int count, bool swapped)
{
    for (int c = 0; c < count; ++c)
    {
        const btManifoldPoint& point = manifold.getContactPoint(points[c]);
        // Bullet's normal points from the manifold's second object to its first.
        const Vector3 normal = FromBullet(point.m_normalWorldOnB);
        pair.AddContact(
            ContactPoint{FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
                         swapped ? -normal : normal, point.getDistance()});
    }
}

} // namespace Engine
