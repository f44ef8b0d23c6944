/*
 * Supplies the constant table that gives each tournament key its value kind and default text, and
 * hands it out as a span through the RegisteredKeys override, so that code holding only a
 * BucketBase can reach the definitions.
 */
#include "framework/core/SaveData/Buckets/BucketTournaments.h"

namespace MWCore::SaveData
{
namespace
{
constexpr SaveKeyDefinition TOURNAMENTS_KEYS[] = {
    {BucketTournaments::CURRENT_TOURNAMENT_INDEX, SaveValueKind::INT, false, "0"},
    {BucketTournaments::HIGHEST_BEATEN_TOURNAMENT_INDEX, SaveValueKind::INT, false, "-1"},
    {BucketTournaments::CURRENT_TOURNAMENT_TITLE, SaveValueKind::STRING, false, ""},
    {BucketTournaments::CURRENT_TOURNAMENT_ELIMINATION_AMOUNT, SaveValueKind::INT, false, "0"},
    {BucketTournaments::CURRENT_TOURNAMENT_CURRENT_ROUND, SaveValueKind::INT, false, "1"},
    {BucketTournaments::CURRENT_TOURNAMENT_FINAL_ROUND, SaveValueKind::INT, false, "1"},
    {BucketTournaments::CURRENT_TOURNAMENT_COMPETITORS, SaveValueKind::RECORD_LIST, false, "[]"},
};
} // namespace

std::span<const SaveKeyDefinition> BucketTournaments::RegisteredKeys() const
{
    // The array has static storage, so the span stays valid after the call.
    return TOURNAMENTS_KEYS;
}

} // namespace MWCore::SaveData
