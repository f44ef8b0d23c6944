#pragma once
// The touching collider pairs of the last two steps, and the enter/stay/exit events between
// them. A pair is keyed by the registration serials of its two colliders, so a pair from before
// a collider left the world never matches one from after it came back; such stale pairs still
// come out as exits, and the notifier drops them because a serial no longer matches.
//
// A resting pair (every dynamic body in it asleep) stays tracked but sends no stay.
//
// The two pair lists are the snapshot the notifications are delivered from: nothing changes
// them until the next step begins, whatever the handlers do.

#include "platform/physics/ContactPoint.h"
#include "platform/scene/ObjectId.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Engine
{

struct ContactPair
{
    static constexpr size_t MAX_CONTACTS = 4;

    uint64_t key = 0;
    ObjectId colliderA; // the collider with the lower serial
    ObjectId colliderB;
    uint32_t serialA = 0;
    uint32_t serialB = 0;
    Vector3 relativeVelocity{};                        // B's body velocity minus A's, before the step
    std::array<ContactPoint, MAX_CONTACTS> contacts{}; // seen from A: normals point from B to A
    uint8_t contactCount = 0;
    bool trigger = false;
    bool resting = false; // a solid pair whose dynamic bodies all sleep: no stay is sent

    void AddContact(const ContactPoint& contact)
    {
        if (contactCount < MAX_CONTACTS)
            contacts[contactCount++] = contact;
    }
};

enum class ContactPhase : uint8_t
{
    ENTER,
    STAY,
    EXIT,
};

struct ContactEvent
{
    ContactPhase phase;
    uint32_t index; // into the current pairs, or the previous ones for EXIT
};

class ContactTracker
{
public:
    static uint64_t KeyOf(uint32_t serialA, uint32_t serialB)
    {
        return (static_cast<uint64_t>(serialA) << 32) | serialB;
    }

    // The current pairs become the previous ones; the current list starts empty.
    void BeginStep();
    // A touching pair found in this step (a pair may be added more than once: its contacts are
    // merged). serialA must be below serialB.
    ContactPair& Add();
    // Merges repeated pairs and lists the events in key order.
    void EndStep();
    void Clear();

    const std::vector<ContactEvent>& Events() const { return m_events; }
    const ContactPair& PairOf(const ContactEvent& event) const
    {
        const int list = event.phase == ContactPhase::EXIT ? 1 - m_current : m_current;
        return m_pairs[list][event.index];
    }
    size_t PairCount() const { return m_order[m_current].size(); }

private:
    struct SortEntry
    {
        uint64_t key;
        uint32_t index;
    };

    void SortAndMerge();

    std::array<std::vector<ContactPair>, 2> m_pairs;
    std::array<std::vector<SortEntry>, 2> m_order; // sorted by key, one entry per distinct pair
    std::vector<ContactEvent> m_events;
    int m_current = 0;
};

} // namespace Engine
