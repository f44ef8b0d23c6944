/*
 * Lists the ghost bucket's one saved key, the BOOL switch for the ghost leader.
 */
#include "game/Ghosts/BucketGhosts.h"

namespace
{
constexpr MWCore::SaveData::SaveKeyDefinition GHOST_BUCKET_KEYS[] = {
    {BucketGhosts::GHOST_LEADER_ENABLED, MWCore::SaveData::SaveValueKind::BOOL, false, "true"},
};
} // namespace

std::span<const MWCore::SaveData::SaveKeyDefinition> BucketGhosts::RegisteredKeys() const
{
    // The span views a static array, so it stays valid after the return.
    return GHOST_BUCKET_KEYS;
}
