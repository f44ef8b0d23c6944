#pragma once
// The game's tournament block: whether the mode is on, the authored tournaments (played in
// order; past the last one the order loops back to tournamentResetIndex) and their badges
// (badge i belongs to tournament i). Read through TournamentSettings::Instance(); the shipped
// values are in Resources/TournamentSettings.asset.json.

#include "framework/gameplay/Config/GenericConfig.h"
#include "framework/gameplay/Scenes/SceneReference.h"
#include "framework/gameplay/Tournaments/TournamentBadge.h"
#include "game/Tournament/Tournament.h"

#include <cstdint>
#include <vector>

class TournamentSettings : public MWGameplay::GenericConfig<TournamentSettings>
{
public:
    void Reflect(Engine::Fields& fields) override;

    // The tournament played at a tournament index (any index from 0 up), or null when none is
    // authored.
    const Tournament* TournamentAt(int32_t tournamentIndex) const;

    bool tournamentIsActive = true;
    int32_t tournamentResetIndex = 0;
    std::vector<Tournament> tournaments;
    std::vector<MWGameplay::TournamentBadge> badges;
    // The scene of the results area shown between rounds; none shows no results.
    SceneReference resultsAreaScene;
};
