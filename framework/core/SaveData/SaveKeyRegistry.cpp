/*
 * Holds one set of keys in three containers that must stay in step: a hash map for look-up, a
 * vector for registration order and a sorted set for finding keys that start with another.
 * Register adds to all three and then updates the isStartOfLongerKey flags; RemoveBucket filters
 * all three and works the flags out again. FindLongerOwner relies on those flags to skip its
 * search when no registered key extends the given one.
 */
#include "framework/core/SaveData/SaveKeyRegistry.h"

#include "framework/core/SaveData/Buckets/BucketBase.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace MWCore::SaveData
{

bool SaveKeyRegistry::Register(const SaveKeyDefinition& definition, BucketBase& bucket)
{
    if (definition.key.empty())
    {
        Engine::Log::Error("save data: bucket " + std::string(bucket.GetBucketKey()) +
                           " registers an empty key");
        return false;
    }
    // The map owns its copy of the key, but the stored definition still views the caller's text,
    // which has to outlive the entry.
    auto [it, inserted] = m_entries.try_emplace(std::string(definition.key), Entry{&bucket, definition});
    if (!inserted)
    {
        Engine::Log::Error("save data: key '" + std::string(definition.key) + "' of bucket " +
                           std::string(bucket.GetBucketKey()) + " is already registered by bucket " +
                           std::string(it->second.bucket->GetBucketKey()) + "; the first one keeps it");
        return false;
    }
    m_order.emplace_back(definition.key);
    // Passes the set's own string, whose address stays put while other keys are added.
    MarkPrefixesOf(*m_sorted.emplace(definition.key).first);
    return true;
}

// Expects the key to be in both m_entries and m_sorted already. Registering "ab" after "a" marks
// "a" through the loop; registering "a" after "ab" marks "a" through its neighbour in the set.
void SaveKeyRegistry::MarkPrefixesOf(const std::string& key)
{
    auto next = m_sorted.upper_bound(key);
    m_entries.find(key)->second.isStartOfLongerKey = next != m_sorted.end() && next->starts_with(key);
    for (size_t length = 1; length < key.size(); ++length)
    {
        auto shorter = m_entries.find(std::string_view(key).substr(0, length));
        if (shorter != m_entries.end())
            shorter->second.isStartOfLongerKey = true;
    }
}

// In text order every key that starts with a key follows it directly, so comparing each key
// with the next one finds them all.
void SaveKeyRegistry::RemarkEveryKey()
{
    // Assigns false as well as true, because a removal can take away the last longer key.
    for (auto it = m_sorted.begin(); it != m_sorted.end(); ++it)
    {
        auto next = std::next(it);
        m_entries.find(*it)->second.isStartOfLongerKey = next != m_sorted.end() && next->starts_with(*it);
    }
}

const SaveKeyRegistry::Entry* SaveKeyRegistry::Find(std::string_view key) const
{
    auto it = m_entries.find(key);
    return it == m_entries.end() ? nullptr : &it->second;
}

// With key "a" and full key "abc" it tries "abc", then "ab", and stops before "a" itself. An
// unregistered key also gives null.
const SaveKeyRegistry::Entry* SaveKeyRegistry::FindLongerOwner(std::string_view key,
                                                               std::string_view fullKey) const
{
    const Entry* entry = Find(key);
    if (!entry || !entry->isStartOfLongerKey)
        return nullptr;
    // The longest registered key the full key starts with owns it.
    for (size_t length = fullKey.size(); length > key.size(); --length)
    {
        if (const Entry* longer = Find(fullKey.substr(0, length)))
            return longer;
    }
    return nullptr;
}

void SaveKeyRegistry::RemoveBucket(const BucketBase& bucket)
{
    // The map goes first: the two filters below keep just the keys it still contains.
    std::erase_if(m_entries, [&](const auto& entry) { return entry.second.bucket == &bucket; });
    std::erase_if(m_order, [&](const std::string& key) { return !m_entries.contains(key); });
    std::erase_if(m_sorted, [&](const std::string& key) { return !m_entries.contains(key); });
    RemarkEveryKey();
}

} // namespace MWCore::SaveData
