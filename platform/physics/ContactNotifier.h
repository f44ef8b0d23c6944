#pragma once
// Delivers a step's trigger and collision events to behaviours, on the main thread, from the
// tracker's snapshot.
//
// Each side of a pair hears about the other: behaviours on the collider's object and, when the
// collider belongs to a body on another object, on the body's object. Only live, enabled
// behaviours that override the phase's hook are called (a behaviour that only listens for
// enters costs nothing while its contacts stay). Before every
// call both colliders are looked up again: once either has left the world (a handler
// deactivated, disabled or destroyed it earlier in the same delivery), the rest of that pair's
// calls are skipped.
//
// Solid pairs whose dynamic bodies are all asleep send no stay (their enter and exit still come).
//
// A collider that leaves the world sends no exit, neither to itself nor to the other side: its
// pairs simply end. That is the engine's rule for triggers and collisions alike; a collider that
// comes back and still overlaps gets a new enter.

#include "platform/physics/ContactTracker.h"

#include <array>

namespace Engine
{

class Behaviour;
class Collider;

class ContactNotifier
{
public:
    void Deliver(const ContactTracker& tracker);

private:
    void DeliverTrigger(const ContactPair& pair, ContactPhase phase);
    void DeliverCollision(const ContactPair& pair, ContactPhase phase);
    template <class Send>
    bool SendToSide(ObjectId self, uint32_t selfSerial, ObjectId other, uint32_t otherSerial, uint32_t hook,
                    Send&& send);
    static Collider* Resolve(ObjectId id, uint32_t serial);

    std::array<ContactPoint, ContactPair::MAX_CONTACTS> m_flipped{};
};

} // namespace Engine
