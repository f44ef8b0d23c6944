/*
 * Ties a storage key and a fixed set of key names to the shared bucket base through two overrides.
 * GetBucketKey names the bucket and RegisteredKeys lists the values it owns.
 */
#pragma once
// The knock-out tournament's progress and its competitor records.

#include "framework/core/SaveData/Buckets/BucketBase.h"

namespace MWCore::SaveData
{

class BucketTournaments : public BucketBase
{
public:
    static constexpr std::string_view STORAGE_KEY = "BUCKET_TOURNAMENT";
    // The texts from here down are the names values are looked up by when a save is read. Changing
    // one makes values stored under the old text unreachable unless they are transferred.
    static constexpr std::string_view CURRENT_TOURNAMENT_INDEX = "CURRENT_TOURNAMENT_INDEX";
    static constexpr std::string_view HIGHEST_BEATEN_TOURNAMENT_INDEX = "HIGHEST_BEATEN_TOURNAMENT_INDEX";
    static constexpr std::string_view CURRENT_TOURNAMENT_TITLE = "CURRENT_TOURNAMENT_TITLE";
    static constexpr std::string_view CURRENT_TOURNAMENT_ELIMINATION_AMOUNT =
        "CURRENT_TOURNAMENT_ELIMINATION_AMOUNT";
    static constexpr std::string_view CURRENT_TOURNAMENT_CURRENT_ROUND = "CURRENT_TOURNAMENT_CURRENT_ROUND";
    static constexpr std::string_view CURRENT_TOURNAMENT_FINAL_ROUND = "CURRENT_TOURNAMENT_FINAL_ROUND";
    static constexpr std::string_view CURRENT_TOURNAMENT_COMPETITORS = "CURRENT_TOURNAMENT_COMPETITORS";

    std::string_view GetBucketKey() const override { return STORAGE_KEY; }
    std::span<const SaveKeyDefinition> RegisteredKeys() const override;
};

} // namespace MWCore::SaveData
