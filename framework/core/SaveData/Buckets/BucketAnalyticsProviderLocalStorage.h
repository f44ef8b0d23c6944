#pragma once
// The analytics records waiting for upload, one record's JSON text per page: "item_json" with
// the page number in decimal as sub-key. Pages run from "item_first_index" (0 in the layout of
// older versions, which had no such key) for "item_count" pages; "item_dropped_count" counts the
// oldest records dropped because the queue was full.

#include "framework/core/SaveData/Buckets/BucketBase.h"

namespace MWCore::SaveData
{

class BucketAnalyticsProviderLocalStorage : public BucketBase
{
public:
    static constexpr std::string_view STORAGE_KEY = "BUCKET_ANALYTICS_PROVIDER_LOCAL_STORAGE";
    static constexpr std::string_view ITEM_COUNT = "item_count";
    static constexpr std::string_view ITEM_JSON = "item_json";
    static constexpr std::string_view ITEM_FIRST_INDEX = "item_first_index";
    static constexpr std::string_view ITEM_DROPPED_COUNT = "item_dropped_count";

    std::string_view GetBucketKey() const override { return STORAGE_KEY; }
    std::span<const SaveKeyDefinition> RegisteredKeys() const override;
};

} // namespace MWCore::SaveData
