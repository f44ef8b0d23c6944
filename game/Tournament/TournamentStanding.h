#pragma once
// A participant's final place in a tournament round, as the manager and the results area get
// it: a competitor record with the round's points and whether it is the local player.

#include "framework/gameplay/Tournaments/TournamentCompetitorBase.h"

#include <cstdint>
#include <string>

class TournamentStanding : public MWGameplay::TournamentCompetitorBase
{
public:
    TournamentStanding() = default;
    TournamentStanding(std::string name, int32_t badgeID, int32_t points, bool isPlayer)
        : TournamentCompetitorBase(std::move(name), badgeID), m_points(points), m_isPlayer(isPlayer)
    {
    }

    int32_t GetPoints() const { return m_points; }
    bool IsPlayer() const { return m_isPlayer; }

private:
    int32_t m_points = 0;
    bool m_isPlayer = false;
};
