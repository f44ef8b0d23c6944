#pragma once
// Reads the collider pairs touching after a step into the tracker: from Bullet's contact
// manifolds, and the triggers fast bodies touched on their way (SweptDynamicsWorld). Only pairs
// somebody listens to are kept: a behaviour on either collider's object, or on its body's
// object, overrides a hook of the pair's kind. Triggers need a real overlap; solids count a
// little before they touch, as the solver does, so that a resting contact does not flicker.

#include "platform/physics/SweptDynamicsWorld.h"

#include <cstdint>
#include <vector>

class btCollisionDispatcher;
class btPersistentManifold;

namespace Engine
{

class Collider;
class ContactTracker;
class Rigidbody;
struct ContactPair;

class ContactCollector
{
public:
    using Crossings = std::vector<SweptDynamicsWorld::TriggerCrossing>;

    static void Collect(btCollisionDispatcher& dispatcher, const Crossings& crossings,
                        ContactTracker& tracker);

private:
    static void CollectManifold(const btPersistentManifold& manifold, ContactTracker& tracker);
    static void CollectCrossings(const Crossings& crossings, ContactTracker& tracker);
    static bool Listened(Collider& a, Collider& b, uint32_t hooks);
    static uint32_t ListenedHooks(Collider& collider);
    static bool Awake(const Rigidbody* body);
    static ContactPair& AddPair(ContactTracker& tracker, const Collider& first, const Collider& second,
                                bool trigger);
    static void AddContacts(ContactPair& pair, const btPersistentManifold& manifold, const int* points,
                            int count, bool swapped);
};

} // namespace Engine
