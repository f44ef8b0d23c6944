/*
 * Supplies the table of one STRING key that BucketBase::AddKeys registers with this bucket as
 * owner.
 */
#include "framework/core/SaveData/Buckets/BucketDevice.h"

namespace MWCore::SaveData
{
namespace
{
constexpr SaveKeyDefinition DEVICE_KEYS[] = {
    {BucketDevice::VENDOR_ID, SaveValueKind::STRING, false, ""},
};
} // namespace

std::span<const SaveKeyDefinition> BucketDevice::RegisteredKeys() const
{
    return DEVICE_KEYS;
}

} // namespace MWCore::SaveData
