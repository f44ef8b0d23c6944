#include "framework/core/SaveData/Buckets/BucketDevice.h"

namespace MWCore::SaveData
{
namespace
{
constexpr SaveKeyDefinition KEYS[] = {
    {BucketDevice::VENDOR_ID, SaveValueKind::STRING, false, ""},
};
} // namespace

std::span<const SaveKeyDefinition> BucketDevice::RegisteredKeys() const
{
    return KEYS;
}

} // namespace MWCore::SaveData
