/*
 * Declares the bucket that groups the consent and notification keys in one stored entry. It adds
 * no behavior of its own: BucketBase loads, saves and merges the values.
 */
#pragma once
// Tracking-consent answers and push-notification state of the core.

#include "framework/core/SaveData/Buckets/BucketBase.h"

namespace MWCore::SaveData
{

class BucketCore : public BucketBase
{
public:
    // LoadFromDisk reads only this entry name, so changing it would orphan existing saves.
    static constexpr std::string_view STORAGE_KEY = "BUCKET_CORE";
    static constexpr std::string_view IDFA_HARD_ANSWERED = "IDFA_HARD_ANSWERED";
    static constexpr std::string_view IDFA_HARD_ACCEPTED = "IDFA_HARD_ACCEPTED";
    static constexpr std::string_view PUSH_NOTIFICATION_ENABLED = "PUSH_NOTIFICATION_ENABLED";
    static constexpr std::string_view PUSH_NOTIFICATION_COUNT = "PUSH_NOTIFICATION_COUNT";

    std::string_view GetBucketKey() const override { return STORAGE_KEY; }
    std::span<const SaveKeyDefinition> RegisteredKeys() const override;
};

} // namespace MWCore::SaveData
