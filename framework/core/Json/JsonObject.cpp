/*
 * Keeps members in a vector and finds them by scanning it or, past LINEAR_LIMIT members, through a
 * hash table whose slots hold member positions. An empty slot table is the signal to scan. The
 * table is at most half full, which keeps probe runs short and guarantees that they end. A reader
 * calls AppendUnchecked for its members and then FinishAppending, which removes duplicates and
 * builds the table; look-ups are dependable only after that.
 */
#include "framework/core/Json/JsonValue.h"

#include <functional>

namespace MWCore::Utils
{
namespace
{
size_t HashKey(std::string_view key)
{
    return std::hash<std::string_view>{}(key);
}

// A power of two with at least twice as many slots as members, so probes stay short.
size_t SlotCountFor(size_t memberCount)
{
    // Nine members need 18 slots and so get 32; a power of two lets a mask replace the remainder.
    size_t count = 16;
    while (count < memberCount * 2)
        count *= 2;
    return count;
}
} // namespace

// Defaulted here, where JsonValue is complete, as the vector needs that to copy, move or destroy
// its members.
JsonObject::JsonObject() = default;
JsonObject::JsonObject(const JsonObject& other) = default;
JsonObject::JsonObject(JsonObject&& other) noexcept = default;
JsonObject& JsonObject::operator=(const JsonObject& other) = default;
JsonObject& JsonObject::operator=(JsonObject&& other) noexcept = default;
JsonObject::~JsonObject() = default;

void JsonObject::Reserve(size_t count)
{
    m_members.reserve(count);
}

void JsonObject::Clear()
{
    m_members.clear();
    m_slots.clear();
}

const JsonValue* JsonObject::Find(std::string_view key) const
{
    size_t index = IndexOf(key);
    return index == NOT_FOUND ? nullptr : &m_members[index].second;
}

JsonValue* JsonObject::Find(std::string_view key)
{
    size_t index = IndexOf(key);
    return index == NOT_FOUND ? nullptr : &m_members[index].second;
}

JsonValue& JsonObject::Set(std::string_view key, JsonValue value)
{
    size_t index = IndexOf(key);
    if (index != NOT_FOUND)
    {
        m_members[index].second = std::move(value);
        return m_members[index].second;
    }
    m_members.emplace_back(std::string(key), std::move(value));
    if (m_members.size() > LINEAR_LIMIT)
    {
        // The table grows once it would be more than half full: with 32 slots the 17th member (34
        // > 32) causes a rebuild to 64, while the 10th to 16th are simply inserted.
        if (m_slots.empty() || m_members.size() * 2 > m_slots.size())
            RebuildIndex();
        else
            InsertIntoIndex(m_members.size() - 1);
    }
    // Adding or erasing members later can invalidate this reference.
    return m_members.back().second;
}

bool JsonObject::Erase(std::string_view key)
{
    if (m_slots.empty())
    {
        size_t index = IndexOf(key);
        if (index == NOT_FOUND)
            return false;
        m_members.erase(m_members.begin() + static_cast<std::ptrdiff_t>(index));
        return true;
    }
    const size_t slot = SlotFor(key);
    if (m_slots[slot] == 0)
        return false;
    const size_t index = m_slots[slot] - 1;
    // Done while the members are still in place, because it hashes their keys again.
    RemoveSlot(slot);
    // The last member fills the gap, so that removing stays constant time in a large object.
    const size_t last = m_members.size() - 1;
    if (index != last)
    {
        // The slot must be repointed before the move: SlotFor compares keys through the old
        // position, whose key the move takes away.
        m_slots[SlotFor(m_members[last].first)] = static_cast<uint32_t>(index + 1);
        m_members[index] = std::move(m_members[last]);
    }
    m_members.pop_back();
    if (m_members.size() <= LINEAR_LIMIT)
        m_slots.clear();
    return true;
}

// Empties a slot and moves later entries of the same probe run back, so that every remaining
// key is still found from its home slot without crossing an empty one.
void JsonObject::RemoveSlot(size_t hole)
{
    const size_t mask = m_slots.size() - 1;
    for (size_t next = (hole + 1) & mask; m_slots[next] != 0; next = (next + 1) & mask)
    {
        const size_t home = HashKey(m_members[m_slots[next] - 1].first) & mask;
        // An entry may move back only if the hole does not lie before its home slot. With the hole
        // at 5 and an entry at 7, home 4 gives 3 >= 2 and it moves; home 6 gives 1 < 2 and it
        // stays. The mask keeps these distances right where the table wraps round.
        if (((next - home) & mask) >= ((next - hole) & mask))
        {
            m_slots[hole] = m_slots[next];
            hole = next;
        }
    }
    m_slots[hole] = 0;
}

bool JsonObject::operator==(const JsonObject& other) const
{
    if (m_members.size() != other.m_members.size())
        return false;
    for (const Member& member : m_members)
    {
        // Keys are unique on both sides, so equal sizes and a match for each member here are
        // enough.
        const JsonValue* theirs = other.Find(member.first);
        if (!theirs || !(*theirs == member.second))
            return false;
    }
    return true;
}

void JsonObject::AppendUnchecked(std::string&& key, JsonValue&& value)
{
    m_members.emplace_back(std::move(key), std::move(value));
}

void JsonObject::FinishAppending()
{
    if (m_members.size() <= LINEAR_LIMIT)
    {
        m_slots.clear();
        // Quadratic in at most LINEAR_LIMIT members.
        for (size_t later = 1; later < m_members.size(); ++later)
        {
            for (size_t earlier = 0; earlier < later; ++earlier)
            {
                if (m_members[earlier].first == m_members[later].first)
                {
                    m_members[earlier].second = std::move(m_members[later].second);
                    m_members.erase(m_members.begin() + static_cast<std::ptrdiff_t>(later));
                    // Steps back because the erase shifted the next member into this position,
                    // which must be checked too.
                    --later;
                    break;
                }
            }
        }
        return;
    }

    m_slots.assign(SlotCountFor(m_members.size()), 0);
    size_t kept = 0;
    for (size_t i = 0; i < m_members.size(); ++i)
    {
        // Slots refer to the compacted front part, so a filled slot means an earlier member with
        // this name.
        size_t slot = SlotFor(m_members[i].first);
        if (m_slots[slot] != 0)
        {
            m_members[m_slots[slot] - 1].second = std::move(m_members[i].second);
            continue;
        }
        if (kept != i)
            m_members[kept] = std::move(m_members[i]);
        m_slots[slot] = static_cast<uint32_t>(kept + 1);
        ++kept;
    }
    if (kept != m_members.size())
    {
        m_members.erase(m_members.begin() + static_cast<std::ptrdiff_t>(kept), m_members.end());
        // Sized again for the smaller count, which may be back within LINEAR_LIMIT and then needs
        // no table.
        RebuildIndex();
    }
}

size_t JsonObject::IndexOf(std::string_view key) const
{
    if (m_slots.empty())
    {
        for (size_t i = 0; i < m_members.size(); ++i)
        {
            if (m_members[i].first == key)
                return i;
        }
        return NOT_FOUND;
    }
    uint32_t entry = m_slots[SlotFor(key)];
    return entry == 0 ? NOT_FOUND : entry - 1;
}

void JsonObject::RebuildIndex()
{
    m_slots.clear();
    if (m_members.size() <= LINEAR_LIMIT)
        return;
    m_slots.assign(SlotCountFor(m_members.size()), 0);
    for (size_t i = 0; i < m_members.size(); ++i)
        InsertIntoIndex(i);
}

void JsonObject::InsertIntoIndex(size_t memberIndex)
{
    m_slots[SlotFor(m_members[memberIndex].first)] = static_cast<uint32_t>(memberIndex + 1);
}

// The slot holding `key`, or the empty slot where it would go (linear probing).
size_t JsonObject::SlotFor(std::string_view key) const
{
    // Needs a non-empty table, since the mask comes from its size.
    const size_t mask = m_slots.size() - 1;
    size_t slot = HashKey(key) & mask;
    while (m_slots[slot] != 0 && m_members[m_slots[slot] - 1].first != key)
        slot = (slot + 1) & mask;
    return slot;
}

} // namespace MWCore::Utils
