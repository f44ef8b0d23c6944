/*
 * Supplies the key table that BucketBase::AddKeys registers for the consent and notification
 * values.
 */
#include "framework/core/SaveData/Buckets/BucketCore.h"

namespace MWCore::SaveData
{
namespace
{
// Only the notification count has a declared type, INT with default "0"; the other three entries
// are UNTYPED.
constexpr SaveKeyDefinition CORE_KEYS[] = {
    {BucketCore::IDFA_HARD_ANSWERED, SaveValueKind::UNTYPED, false, ""},
    {BucketCore::IDFA_HARD_ACCEPTED, SaveValueKind::UNTYPED, false, ""},
    {BucketCore::PUSH_NOTIFICATION_ENABLED, SaveValueKind::UNTYPED, false, ""},
    {BucketCore::PUSH_NOTIFICATION_COUNT, SaveValueKind::INT, false, "0"},
};
} // namespace

std::span<const SaveKeyDefinition> BucketCore::RegisteredKeys() const
{
    return CORE_KEYS;
}

} // namespace MWCore::SaveData
