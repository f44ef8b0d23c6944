/*
 * Converts a competitor to and from its JSON record. Both directions share the same two field
 * names, and reading is all or nothing: a failure at any step gives nullopt, never a half-filled
 * competitor.
 */
#include "framework/gameplay/Tournaments/TournamentCompetitorBase.h"

#include "framework/core/Json/JsonObject.h"
#include "framework/core/Json/JsonValue.h"

namespace
{
// Part of the stored format: if either text changes, records saved earlier no longer pass the
// lookup in FromJson.
constexpr std::string_view COMPETITOR_NAME_FIELD = "m_competitorName";
constexpr std::string_view COMPETITOR_BADGE_FIELD = "m_tournamentBadgeID";
} // namespace

MWCore::Utils::JsonValue MWCore::SaveData::SaveRecord<MWGameplay::TournamentCompetitorBase>::ToJson(
    const MWGameplay::TournamentCompetitorBase& competitor)
{
    Utils::JsonObject object;
    object.Set(COMPETITOR_NAME_FIELD, Utils::JsonValue(competitor.GetName()));
    object.Set(COMPETITOR_BADGE_FIELD, Utils::JsonValue(competitor.GetBadgeID()));
    return Utils::JsonValue(std::move(object));
}

std::optional<MWGameplay::TournamentCompetitorBase>
MWCore::SaveData::SaveRecord<MWGameplay::TournamentCompetitorBase>::FromJson(const Utils::JsonValue& json)
{
    const Utils::JsonObject* object = json.AsObject();
    if (!object)
        return std::nullopt;
    const Utils::JsonValue* name = object->Find(COMPETITOR_NAME_FIELD);
    const Utils::JsonValue* badge = object->Find(COMPETITOR_BADGE_FIELD);
    if (!name || !badge)
        return std::nullopt;
    // Only the kinds are checked here, not the badge's range. An ID past the badge list still
    // loads, and GetTournamentBadgeSprite later answers it with null.
    std::optional<std::string> nameText = SaveRecord<std::string>::FromJson(*name);
    std::optional<int32_t> badgeID = SaveRecord<int32_t>::FromJson(*badge);
    if (!nameText || !badgeID)
        return std::nullopt;
    return MWGameplay::TournamentCompetitorBase(std::move(*nameText), *badgeID);
}
