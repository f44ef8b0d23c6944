#pragma once
// One tournament of the game's tournament settings: how many start (the player included), how
// many leave after each round, how many rounds, and, for this game, its title, the regions its
// AI competitors' names come from and the pace of their scores.
//
// AI score distribution: at the start of each round every AI competitor draws a pace in kills
// per minute, uniformly from [aiKillsPerMinuteMin, aiKillsPerMinuteMax], times
// (1 + aiPaceGrowthPerRound x (round - 1)); its points after t seconds of play are
// floor(pace x t / 60).

#include "framework/gameplay/Ranking/RandomAINameTables.h"
#include "platform/scene/Fields.h"

#include <cstdint>
#include <string>
#include <vector>

class Tournament
{
public:
    void Reflect(Engine::Fields& fields);

    std::string tournamentClientID;
    int32_t playersEliminatedPerRound = 2;
    int32_t playerStartAmount = 8;
    int32_t numberOfRounds = 3;

    std::string title = "Tournament";
    std::vector<MWGameplay::AINameRegion> regions;
    float aiKillsPerMinuteMin = 30.0f;
    float aiKillsPerMinuteMax = 90.0f;
    float aiPaceGrowthPerRound = 0.15f;
};
