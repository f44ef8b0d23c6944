/*
 * Declares a bucket with a single key and an entry of its own, so these settings are saved and
 * loaded apart from the other buckets.
 */
#pragma once
// The core debugger's settings.

#include "framework/core/SaveData/Buckets/BucketBase.h"

namespace MWCore::SaveData
{

class BucketDebug : public BucketBase
{
public:
    static constexpr std::string_view STORAGE_KEY = "BUCKET_DEBUG";
    static constexpr std::string_view DEBUGGER_SETTINGS = "debugger_settings";

    std::string_view GetBucketKey() const override { return STORAGE_KEY; }
    std::span<const SaveKeyDefinition> RegisteredKeys() const override;
};

} // namespace MWCore::SaveData
