/*
 * Supplies the bucket's single key definition from a constant table, whose static storage keeps
 * the returned span valid.
 */
#include "framework/core/SaveData/Buckets/BucketAnalytics.h"

namespace MWCore::SaveData
{
namespace
{
constexpr SaveKeyDefinition ANALYTICS_KEYS[] = {
    {BucketAnalytics::SENT_PLAYER_INSTALL_EVENT, SaveValueKind::BOOL, false, "false"},
};
} // namespace

std::span<const SaveKeyDefinition> BucketAnalytics::RegisteredKeys() const
{
    return ANALYTICS_KEYS;
}

} // namespace MWCore::SaveData
