#pragma once
// A JSON object as the save store and the JSON text use it: string keys mapped to values, kept
// in insertion order (so text is written in the order members were added or read), with a hash
// index once the object is large enough for a linear search to cost more than hashing.
//
// Include "framework/core/Json/JsonValue.h" rather than this header: the member type needs
// JsonValue complete.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace MWCore::Utils
{

class JsonValue;

class JsonObject
{
public:
    using Member = std::pair<std::string, JsonValue>;
    using const_iterator = std::vector<Member>::const_iterator;
    using iterator = std::vector<Member>::iterator;

    JsonObject();
    JsonObject(const JsonObject& other);
    JsonObject(JsonObject&& other) noexcept;
    JsonObject& operator=(const JsonObject& other);
    JsonObject& operator=(JsonObject&& other) noexcept;
    ~JsonObject();

    // These and the iterators are defined in JsonValue.h, where the member type is complete.
    size_t Size() const;
    bool Empty() const;
    void Reserve(size_t count);
    void Clear();

    bool Contains(std::string_view key) const { return IndexOf(key) != NOT_FOUND; }
    const JsonValue* Find(std::string_view key) const;
    JsonValue* Find(std::string_view key);

    // Adds the member at the end, or replaces the value of an existing one in its place.
    JsonValue& Set(std::string_view key, JsonValue value);
    // Removes the member; false when there was none. In an object past LINEAR_LIMIT members the
    // last member takes the removed one's place.
    bool Erase(std::string_view key);

    const_iterator begin() const;
    const_iterator end() const;
    iterator begin();
    iterator end();

    // Same members with equal values, in any order.
    bool operator==(const JsonObject& other) const;

    // For the reader: members are appended without a look-up, then FinishAppending() drops
    // earlier duplicates (the last value of a repeated name wins, in the first one's place).
    void AppendUnchecked(std::string&& key, JsonValue&& value);
    void FinishAppending();

    // Up to this many members a linear search is cheaper than hashing the key.
    static constexpr size_t LINEAR_LIMIT = 8;

private:
    static constexpr size_t NOT_FOUND = static_cast<size_t>(-1);

    size_t IndexOf(std::string_view key) const;
    void RebuildIndex();
    void InsertIntoIndex(size_t memberIndex);
    void RemoveSlot(size_t slot);
    size_t SlotFor(std::string_view key) const;

    std::vector<Member> m_members;
    // Open addressing over m_members: 0 = empty slot, else member index + 1. Empty while the
    // object is at most LINEAR_LIMIT members long.
    std::vector<uint32_t> m_slots;
};

} // namespace MWCore::Utils
