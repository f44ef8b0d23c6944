/*
 * Declares a bucket with one key under its own entry; BucketBase does the loading and saving and
 * finds the entry through GetBucketKey.
 */
#pragma once
// Values that describe this device install.

#include "framework/core/SaveData/Buckets/BucketBase.h"

namespace MWCore::SaveData
{

class BucketDevice : public BucketBase
{
public:
    static constexpr std::string_view STORAGE_KEY = "BUCKET_DEVICE";
    static constexpr std::string_view VENDOR_ID = "vendor_id";

    std::string_view GetBucketKey() const override { return STORAGE_KEY; }
    std::span<const SaveKeyDefinition> RegisteredKeys() const override;
};

} // namespace MWCore::SaveData
