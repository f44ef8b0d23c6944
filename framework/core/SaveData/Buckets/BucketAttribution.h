/*
 * Declares the bucket that ties six attribution keys to one entry of the preferences store.
 * Loading, saving and merging come from BucketBase, which asks GetBucketKey for the entry and
 * RegisteredKeys for the table.
 */
#pragma once
// Attribution totals of the attribution provider (no reader in this game).

#include "framework/core/SaveData/Buckets/BucketBase.h"

namespace MWCore::SaveData
{

class BucketAttribution : public BucketBase
{
public:
    // Names the stored entry; with another text, LoadFromDisk would no longer find the values of
    // existing saves.
    static constexpr std::string_view STORAGE_KEY = "BUCKET_ATTRIBUTION";
    static constexpr std::string_view MIGRATED_TO_APPSFLYER = "migrated_to_appsflyer";
    static constexpr std::string_view ATTR_TOTAL_IMPRESSIONS = "attr_total_impressions";
    static constexpr std::string_view ATTR_TOTAL_REVENUE = "attr_total_revenue";
    static constexpr std::string_view CURRENT_CV = "current_cv";
    static constexpr std::string_view REVENUE_SINCE_LAST_CV_UPDATE = "revenue_since_last_cv_update";
    static constexpr std::string_view SESSION_TIME_SINCE_LAST_CV_UPDATE = "session_time_since_last_cv_update";

    std::string_view GetBucketKey() const override { return STORAGE_KEY; }
    std::span<const SaveKeyDefinition> RegisteredKeys() const override;
};

} // namespace MWCore::SaveData
