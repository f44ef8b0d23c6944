#include "framework/core/SaveData/Buckets/BucketDebug.h"

namespace MWCore::SaveData
{
namespace
{
constexpr SaveKeyDefinition KEYS[] = {
    {BucketDebug::DEBUGGER_SETTINGS, SaveValueKind::UNTYPED, false, ""},
};
} // namespace

std::span<const SaveKeyDefinition> BucketDebug::RegisteredKeys() const
{
    return KEYS;
}

} // namespace MWCore::SaveData
