#pragma once
// The records the core's settings loading reads: GameSettings, the values a build is configured
// with (its tournament block: whether tournaments run, where their order loops back to, and
// each tournament's rounds), held by a GameSettingsScriptable asset. Loaders ask for the base,
// GameSettingsScriptableBase, so that a project can derive its own asset with more settings.
// Nothing in the game reads them: the game's tournament mode has its own settings asset.

#include "platform/assets/SettingsAsset.h"
#include "platform/scene/Fields.h"

#include <cstdint>
#include <string>
#include <vector>

struct GameSettings
{
    struct Tournament
    {
        std::string tournamentClientID;
        int32_t playersEliminatedPerRound = 0;
        int32_t playerStartAmount = 0;
        int32_t numberOfRounds = 0;

        void Reflect(Engine::Fields& fields);
    };
    struct TournamentSettings
    {
        bool tournamentIsActive = false;
        int32_t tournamentResetIndex = 0;
        std::vector<Tournament> tournaments;

        void Reflect(Engine::Fields& fields);
    };

    TournamentSettings tournamentSettings;

    void Reflect(Engine::Fields& fields);
};

class GameSettingsScriptableBase : public Engine::SettingsAsset
{
public:
    virtual const GameSettings& Settings() const = 0;

protected:
    GameSettingsScriptableBase() = default;
};

class GameSettingsScriptable : public GameSettingsScriptableBase
{
public:
    void Reflect(Engine::Fields& fields) override;
    const GameSettings& Settings() const override { return gameSettings; }

    GameSettings gameSettings;
};
