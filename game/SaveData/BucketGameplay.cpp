/*
 * Hands out a view of a constant one-entry key table that lasts as long as the program runs.
 */
#include "game/SaveData/BucketGameplay.h"

namespace
{
using MWCore::SaveData::SaveKeyDefinition;
using MWCore::SaveData::SaveValueKind;

constexpr SaveKeyDefinition KEYS[] = {
    {BucketGameplay::SAMPLE_LEY, SaveValueKind::UNTYPED, false, ""},
};
} // namespace

std::span<const SaveKeyDefinition> BucketGameplay::RegisteredKeys() const
{
    return KEYS;
}
