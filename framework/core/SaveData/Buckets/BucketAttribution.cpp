/*
 * Supplies the key table that BucketBase::AddKeys walks to register the attribution values with
 * this bucket as their owner.
 */
#include "framework/core/SaveData/Buckets/BucketAttribution.h"

namespace MWCore::SaveData
{
namespace
{
// All six entries carry kind UNTYPED, unlike the audio switches, which are declared BOOL.
constexpr SaveKeyDefinition ATTRIBUTION_KEYS[] = {
    {BucketAttribution::MIGRATED_TO_APPSFLYER, SaveValueKind::UNTYPED, false, ""},
    {BucketAttribution::ATTR_TOTAL_IMPRESSIONS, SaveValueKind::UNTYPED, false, ""},
    {BucketAttribution::ATTR_TOTAL_REVENUE, SaveValueKind::UNTYPED, false, ""},
    {BucketAttribution::CURRENT_CV, SaveValueKind::UNTYPED, false, ""},
    {BucketAttribution::REVENUE_SINCE_LAST_CV_UPDATE, SaveValueKind::UNTYPED, false, ""},
    {BucketAttribution::SESSION_TIME_SINCE_LAST_CV_UPDATE, SaveValueKind::UNTYPED, false, ""},
};
} // namespace

std::span<const SaveKeyDefinition> BucketAttribution::RegisteredKeys() const
{
    // The span views a constant array of static storage, so it stays valid after the call.
    return ATTRIBUTION_KEYS;
}

} // namespace MWCore::SaveData
