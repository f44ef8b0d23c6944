#include "framework/core/SaveData/SaveKeyRegistry.h"

#include "framework/core/SaveData/BucketBase.h"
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
    auto [it, inserted] = m_entries.try_emplace(std::string(definition.key), Entry{&bucket, definition});
    if (!inserted)
    {
        Engine::Log::Error("save data: key '" + std::string(definition.key) + "' of bucket " +
                           std::string(bucket.GetBucketKey()) + " is already registered by bucket " +
                           std::string(it->second.bucket->GetBucketKey()) + "; the first one keeps it");
        return false;
    }
    m_order.emplace_back(definition.key);
    return true;
}

const SaveKeyRegistry::Entry* SaveKeyRegistry::Find(std::string_view key) const
{
    auto it = m_entries.find(key);
    return it == m_entries.end() ? nullptr : &it->second;
}

void SaveKeyRegistry::RemoveBucket(const BucketBase& bucket)
{
    std::erase_if(m_entries, [&](const auto& entry) { return entry.second.bucket == &bucket; });
    std::erase_if(m_order, [&](const std::string& key) { return !m_entries.contains(key); });
}

} // namespace MWCore::SaveData
