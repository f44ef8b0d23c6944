#pragma once
// One AI competitor of a tournament: a display name and a badge ID (an index into the
// tournament manager's badge list, or -1 for none). Stored in the save store as a record with
// the fields "m_competitorName" and "m_tournamentBadgeID"; derived competitor types add their
// own fields and their own SaveRecord.

#include "framework/core/SaveData/SaveRecord.h"

#include <cstdint>
#include <optional>
#include <string>

namespace MWGameplay
{

class TournamentCompetitorBase
{
public:
    static constexpr int32_t NO_BADGE = -1;

    TournamentCompetitorBase() = default;
    TournamentCompetitorBase(std::string competitorName, int32_t tournamentBadgeID)
        : m_competitorName(std::move(competitorName)), m_tournamentBadgeID(tournamentBadgeID)
    {
    }

    const std::string& GetName() const { return m_competitorName; }
    int32_t GetBadgeID() const { return m_tournamentBadgeID; }

    bool operator==(const TournamentCompetitorBase& other) const = default;

protected:
    std::string m_competitorName;
    int32_t m_tournamentBadgeID = NO_BADGE;
};

} // namespace MWGameplay

template <> struct MWCore::SaveData::SaveRecord<MWGameplay::TournamentCompetitorBase>
{
    static Utils::JsonValue ToJson(const MWGameplay::TournamentCompetitorBase& competitor);
    // Null unless both fields are present with the right kinds.
    static std::optional<MWGameplay::TournamentCompetitorBase> FromJson(const Utils::JsonValue& json);
};
