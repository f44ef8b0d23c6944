/*
 * Supplies the single haptics definition, a BOOL with the default text "true", for
 * BucketBase::AddKeys to register.
 */
#include "framework/core/SaveData/Buckets/BucketHaptic.h"

namespace MWCore::SaveData
{
namespace
{
constexpr SaveKeyDefinition HAPTIC_KEYS[] = {
    {BucketHaptic::HAPTIC_ENABLED, SaveValueKind::BOOL, false, "true"},
};
} // namespace

std::span<const SaveKeyDefinition> BucketHaptic::RegisteredKeys() const
{
    return HAPTIC_KEYS;
}

} // namespace MWCore::SaveData
