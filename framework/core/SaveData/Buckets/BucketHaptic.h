/*
 * Declares a bucket with one switch under its own entry, apart from the audio switches; loading
 * and saving are inherited from BucketBase.
 */
#pragma once
// The haptics switch.

#include "framework/core/SaveData/Buckets/BucketBase.h"

namespace MWCore::SaveData
{

class BucketHaptic : public BucketBase
{
public:
    static constexpr std::string_view STORAGE_KEY = "BUCKET_HAPTIC_MANAGER";
    static constexpr std::string_view HAPTIC_ENABLED = "haptic_enabled";

    std::string_view GetBucketKey() const override { return STORAGE_KEY; }
    std::span<const SaveKeyDefinition> RegisteredKeys() const override;
};

} // namespace MWCore::SaveData
