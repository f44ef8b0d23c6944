#pragma once
// Shared pieces of the save store tests: a store on in-memory preferences that can be
// "restarted" from what was saved, and the framework's gameplay buckets as project buckets.

#include "framework/core/Encoding/Compression.h"
#include "framework/core/Json/JsonSerializer.h"
#include "framework/core/SaveData/Buckets/BucketGameplaySubmodule.h"
#include "framework/core/SaveData/Buckets/BucketTournaments.h"
#include "framework/core/SaveData/SaveDataManager.h"
#include "platform/prefs/MemoryPreferences.h"

#include <gtest/gtest.h>

#include <memory>
#include <variant>

namespace MWCore::SaveData::Testing
{

class GameplayBuckets : public SaveDataManager::IDelegate
{
public:
    void CreateProjectBuckets(std::vector<std::unique_ptr<BucketBase>>& bucketsToAdd) override
    {
        bucketsToAdd.push_back(std::make_unique<BucketGameplaySubmodule>());
        bucketsToAdd.push_back(std::make_unique<BucketTournaments>());
    }
};

// Preferences holding only what `before` had saved, as a new process would find them.
inline std::unique_ptr<Engine::MemoryPreferences> Restarted(const Engine::MemoryPreferences& before)
{
    auto after = std::make_unique<Engine::MemoryPreferences>();
    for (const auto& [key, value] : before.SavedCopy())
    {
        if (const int32_t* i = std::get_if<int32_t>(&value))
            after->SetInt(key, *i);
        else if (const float* f = std::get_if<float>(&value))
            after->SetFloat(key, *f);
        else
            after->SetString(key, std::get<std::string>(value));
    }
    after->Save();
    return after;
}

// A store over `preferences`, initialised with the gameplay buckets.
inline std::unique_ptr<SaveDataManager> OpenStore(Engine::Preferences& preferences)
{
    static GameplayBuckets s_buckets;
    auto store = std::make_unique<SaveDataManager>(preferences);
    store->Initialise(&s_buckets);
    return store;
}

// The payload text inside a stored envelope.
inline std::string PayloadOf(const std::string& entryText)
{
    std::optional<Utils::JsonValue> envelope = Utils::JsonSerializer::JsonDecode(entryText);
    const Utils::JsonObject* object = envelope ? envelope->AsObject() : nullptr;
    const Utils::JsonValue* data = object ? object->Find(BucketBase::KEY_DATA) : nullptr;
    if (!data || !data->AsString())
        return "<no envelope>";
    return Utils::Compression::DecompressStringGZip(*data->AsString()).value_or("<does not decompress>");
}

// An envelope around `payload`, as the store writes it.
inline std::string EnvelopeOf(const std::string& payload)
{
    Utils::JsonObject envelope;
    envelope.Set(BucketBase::KEY_VERSION, Utils::JsonValue(BucketBase::VERSION_TEXT));
    envelope.Set(BucketBase::KEY_COMPRESSED, true);
    envelope.Set(BucketBase::KEY_DATA, *Utils::Compression::CompressStringGZip(payload));
    return *Utils::JsonSerializer::JsonEncode(envelope);
}

} // namespace MWCore::SaveData::Testing
