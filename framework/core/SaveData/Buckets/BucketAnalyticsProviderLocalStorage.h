#pragma once
// Analytics pages an older version left behind: a page count and one record's JSON per page
// (the page number in decimal is the sub-key of "item_json").

#include "framework/core/SaveData/Buckets/BucketBase.h"

namespace MWCore::SaveData
{

class BucketAnalyticsProviderLocalStorage : public BucketBase
{
public:
    static constexpr std::string_view STORAGE_KEY = "BUCKET_ANALYTICS_PROVIDER_LOCAL_STORAGE";
    static constexpr std::string_view ITEM_COUNT = "item_count";
    static constexpr std::string_view ITEM_JSON = "item_json";

    std::string_view GetBucketKey() const override { return STORAGE_KEY; }
    std::span<const SaveKeyDefinition> RegisteredKeys() const override;
};

} // namespace MWCore::SaveData
