/*
 * Supplies the upload queue's key definitions: three integer counters starting at 0 and the string
 * key for the pages.
 */
#include "framework/core/SaveData/Buckets/BucketAnalyticsProviderLocalStorage.h"

namespace MWCore::SaveData
{
namespace
{
constexpr SaveKeyDefinition ANALYTICS_PROVIDER_LOCAL_STORAGE_KEYS[] = {
    {BucketAnalyticsProviderLocalStorage::ITEM_COUNT, SaveValueKind::INT, false, "0"},
    {BucketAnalyticsProviderLocalStorage::ITEM_JSON, SaveValueKind::STRING, true, R"("")"},
    {BucketAnalyticsProviderLocalStorage::ITEM_FIRST_INDEX, SaveValueKind::INT, false, "0"},
    {BucketAnalyticsProviderLocalStorage::ITEM_DROPPED_COUNT, SaveValueKind::INT, false, "0"},
};
} // namespace

std::span<const SaveKeyDefinition> BucketAnalyticsProviderLocalStorage::RegisteredKeys() const
{
    return ANALYTICS_PROVIDER_LOCAL_STORAGE_KEYS;
}

} // namespace MWCore::SaveData
