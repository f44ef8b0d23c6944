#pragma once
// The game's tournament mode over the framework's tournament base. A tournament is started
// from the level-select screen; from then on every stage played is a round. The player's kills
// and the AI competitors' drawn scores make the round's live ranking (TournamentRound); when
// the stage completes, the round's standings come back here:
//
// - a round before the final: the bottom playersEliminatedPerRound leave the field (never the
//   last AI competitor); the player among them is eliminated and plays the round again against
//   a fresh field of the same size;
// - the final round: the player must finish first. Winning it beats the tournament: its badge
//   is the player's, the field is cleared and the next tournament can be started.
// A game over during a round counts as an elimination. Every outcome is saved at once.
//
// Between rounds the results area (its own scene, TournamentResultsArea) shows the round's
// standings over the level-complete screen, until the next stage is on its way.
//
// The manager is made on demand (Ensure) and outlives scene changes. Its settings and badges
// come from TournamentSettings; competitor names come from the tournament's regions in turn.

#include "framework/gameplay/Tournaments/TournamentManagerBase.h"
#include "game/Tournament/Tournament.h"
#include "game/Tournament/TournamentStanding.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TournamentManager : public MWGameplay::TournamentManagerBase
{
public:
    static constexpr const char* PLAYER_NAME = "YOU";

    enum class RoundOutcome : int32_t
    {
        ADVANCED = 0,
        BEATEN = 1,
        ELIMINATED = 2,
    };

    // The manager of the loaded scenes, made when there is none (null while the world is torn
    // down).
    static TournamentManager* Ensure();

    // Begins the tournament at the current tournament index with a fresh field and saves.
    // False (logged) when the mode is switched off or no tournament is authored.
    bool StartTournament();
    // A tournament is under way: the mode is on and a field is stored. A final against one
    // AI competitor is still a tournament, so this asks for one stored competitor, not the two
    // of HasActiveTournament.
    bool IsRunning() const { return IsActive() && !GetCompetitorData().empty(); }
    const Tournament* CurrentTournament() const;
    // Takes a round's standings, best first (the player among them).
    RoundOutcome FinishRound(const std::vector<TournamentStanding>& standings);
    // Shows the standings in the results area (loading its scene first when it is not up);
    // false when no results area is authored or its scene cannot load.
    bool ShowResults(std::vector<TournamentStanding> standings);
    // Unloads the results area when it is up; the game does this when the next stage starts.
    void HideResults();
    // The round was lost outright (a game over): a fresh field for the same round.
    void FailRound();
    // What happened in the last round, for the screens; empty before any.
    const std::string& LastResult() const { return m_lastResult; }
    // "ROUND 2 OF 3 - 6 PLAYERS", or empty when no tournament is under way.
    std::string RoundSummary() const;

    void SetupCompetitors(int32_t competitorCount) override;
    std::optional<std::string> GetCurrentTournamentClientID() const override;
    void CacheSettings() override;
    // Settings that arrive later (a new settings asset) are taken up as at creation.
    void GameSettingsReceived() override { CacheSettings(); }

    static std::string Ordinal(int32_t position);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void HandResults(const std::vector<TournamentStanding>& standings);
    std::string DrawCompetitorName(const std::vector<MWGameplay::TournamentCompetitorBase>& taken);

    size_t m_nextRegion = 0;
    std::string m_lastResult;
};
