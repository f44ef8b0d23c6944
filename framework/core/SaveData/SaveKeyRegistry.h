#pragma once
// Registered key -> the bucket that owns it (and what the bucket registered for it). A key
// belongs to one bucket only: a second registration is refused with an error.

#include "framework/core/SaveData/SaveKeyDefinition.h"

#include <functional>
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
    };

    // False (with an error logged) when the key is empty or already registered.
    bool Register(const SaveKeyDefinition& definition, BucketBase& bucket);
    const Entry* Find(std::string_view key) const;
    // Drops every key of the bucket (when a bucket is replaced).
    void RemoveBucket(const BucketBase& bucket);
    size_t Size() const { return m_entries.size(); }
    // Keys in registration order.
    const std::vector<std::string>& Keys() const { return m_order; }

private:
    struct Hash
    {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> m_entries;
    std::vector<std::string> m_order;
};

} // namespace MWCore::SaveData
