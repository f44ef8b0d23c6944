/*
 * Supplies the constant table of use-statistics keys with their value kinds and default texts, and
 * returns it as a span through the RegisteredKeys override.
 */
#include "framework/core/SaveData/Buckets/BucketUseStats.h"

namespace MWCore::SaveData
{
namespace
{
// The time values are LONG because milliseconds outgrow 32 bits quickly: 2147483647 ms is just
// under 25 days. Reading one of them with GetInt instead of GetLong would find text and give the
// default.
constexpr SaveKeyDefinition USE_STATS_KEYS[] = {
    {BucketUseStats::STATS_BOOT_COUNT, SaveValueKind::INT, false, "0"},
    {BucketUseStats::STATS_BOOT_COUNT_THIS_VERSION, SaveValueKind::INT, false, "0"},
    {BucketUseStats::STATS_SESSION_COUNT, SaveValueKind::INT, false, "0"},
    {BucketUseStats::STATS_SESSION_COUNT_THIS_VERSION, SaveValueKind::INT, false, "0"},
    {BucketUseStats::STATS_INSTALL_TIME, SaveValueKind::LONG, false, "0"},
    {BucketUseStats::STATS_SESSION_FINISHED_TIME_STAMP, SaveValueKind::LONG, false, "0"},
    {BucketUseStats::ACCUMULATIVE_SESSION_TIME, SaveValueKind::LONG, false, "0"},
    {BucketUseStats::TOTAL_NUMBER_OF_PLAYS, SaveValueKind::INT, false, "0"},
    {BucketUseStats::INTERSTITIALS_WATCHED, SaveValueKind::INT, false, "0"},
    {BucketUseStats::CURRENT_INSTALL_VERSION, SaveValueKind::STRING, false, R"("")"},
    {BucketUseStats::ORIGINAL_INSTALL_VERSION, SaveValueKind::STRING, false, R"("")"},
};
} // namespace

std::span<const SaveKeyDefinition> BucketUseStats::RegisteredKeys() const
{
    return USE_STATS_KEYS;
}

} // namespace MWCore::SaveData
