/*
 * Names the bucket of use counters, times and version texts, and exposes its key definitions
 * through two overrides of the bucket base. Counters and times are plain saved values here; code
 * that uses the bucket has to update them.
 */
#pragma once
// Boot and session counters and times (milliseconds since 1970) of the use statistics.

#include "framework/core/SaveData/Buckets/BucketBase.h"

namespace MWCore::SaveData
{

class BucketUseStats : public BucketBase
{
public:
    static constexpr std::string_view STORAGE_KEY = "BUCKET_USE_STATS";
    static constexpr std::string_view STATS_BOOT_COUNT = "stats_boot_count";
    // Starts with the whole of STATS_BOOT_COUNT, so it must be passed as a key of its own and not
    // built from the shorter key and a sub-key.
    static constexpr std::string_view STATS_BOOT_COUNT_THIS_VERSION = "stats_boot_count_this_version";
    static constexpr std::string_view STATS_SESSION_COUNT = "stats_session_count";
    // The same overlap exists with STATS_SESSION_COUNT, so SaveDataManager refuses the pair
    // "stats_session_count" and "_this_version".
    static constexpr std::string_view STATS_SESSION_COUNT_THIS_VERSION = "stats_session_count_this_version";
    static constexpr std::string_view STATS_INSTALL_TIME = "stats_install_time";
    static constexpr std::string_view STATS_SESSION_FINISHED_TIME_STAMP = "stats_session_finished_time_stamp";
    static constexpr std::string_view ACCUMULATIVE_SESSION_TIME = "accumulative_session_time";
    static constexpr std::string_view TOTAL_NUMBER_OF_PLAYS = "total_number_of_plays";
    static constexpr std::string_view INTERSTITIALS_WATCHED = "interstitials_watched";
    static constexpr std::string_view CURRENT_INSTALL_VERSION = "current_install_version";
    static constexpr std::string_view ORIGINAL_INSTALL_VERSION = "original_install_version";

    std::string_view GetBucketKey() const override { return STORAGE_KEY; }
    std::span<const SaveKeyDefinition> RegisteredKeys() const override;
};

} // namespace MWCore::SaveData
