#pragma once
// Registered key -> the bucket that owns it (and what the bucket registered for it). A key
// belongs to one bucket only: a second registration is refused with an error.
//
// Full keys are a key and a sub-key joined without a separator, so one registered key can start
// another ("stats_boot_count" and "stats_boot_count_this_version"). A full key belongs to the
// longest registered key it starts with: "stats_boot_count" + "_this_versionX" is the longer
// key's with the sub-key "X", not the shorter key's.

#include "framework/core/SaveData/SaveKeyDefinition.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace MWCore::SaveData
{

class BucketBase;

class SaveKeyRegistry
{
public:
    struct Entry
    {
        BucketBase* bucket;
        SaveKeyDefinition definition;
        // True when another registered key starts with this one, so that some of this key's
        // full keys belong to that key.
        bool isStartOfLongerKey = false;
    };

    // False (with an error logged) when the key is empty or already registered.
    bool Register(const SaveKeyDefinition& definition, BucketBase& bucket);
    const Entry* Find(std::string_view key) const;
    // The registered key longer than `key` that owns the full key `fullKey` (which starts with
    // `key`), or null when the full key is `key`'s own.
    const Entry* FindLongerOwner(std::string_view key, std::string_view fullKey) const;
    // Drops every key of the bucket (when a bucket is replaced).
    void RemoveBucket(const BucketBase& bucket);
    size_t Size() const { return m_entries.size(); }
    // Keys in registration order.
    const std::vector<std::string>& Keys() const { return m_order; }

private:
    // Marks the new key, and every registered key it starts with, as the start of a longer key.
    void MarkPrefixesOf(const std::string& key);
    void RemarkEveryKey();

    struct Hash
    {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> m_entries;
    std::vector<std::string> m_order;
    // The same keys in text order, where the keys starting with a key follow it directly.
    std::set<std::string, std::less<>> m_sorted;
};

} // namespace MWCore::SaveData
