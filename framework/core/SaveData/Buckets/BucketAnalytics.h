/*
 * Declares a save bucket that answers two questions for its base: its own storage key and the keys
 * it registers.
 */
#pragma once
// Analytics flags.

#include "framework/core/SaveData/Buckets/BucketBase.h"

namespace MWCore::SaveData
{

class BucketAnalytics : public BucketBase
{
public:
    static constexpr std::string_view STORAGE_KEY = "BUCKET_ANALYTICS";
    // The saved name of the flag; changing it would leave values stored under the old name unread.
    static constexpr std::string_view SENT_PLAYER_INSTALL_EVENT = "sent_player_install_event";

    std::string_view GetBucketKey() const override { return STORAGE_KEY; }
    std::span<const SaveKeyDefinition> RegisteredKeys() const override;
};

} // namespace MWCore::SaveData
