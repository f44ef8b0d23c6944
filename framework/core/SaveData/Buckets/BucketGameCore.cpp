/*
 * Supplies the definitions of the two progress indices, both INT with default "0", for
 * BucketBase::AddKeys to register.
 */
#include "framework/core/SaveData/Buckets/BucketGameCore.h"

namespace MWCore::SaveData
{
namespace
{
constexpr SaveKeyDefinition GAME_CORE_KEYS[] = {
    {BucketGameCore::PROGRESS_MANAGER_LEVEL_INDEX, SaveValueKind::INT, false, "0"},
    {BucketGameCore::PROGRESS_MANAGER_STAGE_INDEX, SaveValueKind::INT, false, "0"},
};
} // namespace

std::span<const SaveKeyDefinition> BucketGameCore::RegisteredKeys() const
{
    return GAME_CORE_KEYS;
}

} // namespace MWCore::SaveData
