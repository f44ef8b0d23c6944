/*
 * Supplies a table of one UNTYPED key, through which BucketBase::AddKeys ties the debugger
 * settings to this bucket.
 */
#include "framework/core/SaveData/Buckets/BucketDebug.h"

namespace MWCore::SaveData
{
namespace
{
constexpr SaveKeyDefinition DEBUG_KEYS[] = {
    {BucketDebug::DEBUGGER_SETTINGS, SaveValueKind::UNTYPED, false, ""},
};
} // namespace

std::span<const SaveKeyDefinition> BucketDebug::RegisteredKeys() const
{
    return DEBUG_KEYS;
}

} // namespace MWCore::SaveData
