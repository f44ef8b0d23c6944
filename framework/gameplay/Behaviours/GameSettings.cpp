/*
 * Describes the settings to the field reflector level by level: the asset reflects its
 * GameSettings, which reflects the tournament block, which reflects the list of tournaments.
 */
#include "framework/gameplay/Behaviours/GameSettings.h"

void GameSettings::Tournament::Reflect(Engine::Fields& fields)
{
    fields.Field("tournamentClientID", tournamentClientID);
    fields.Field("playersEliminatedPerRound", playersEliminatedPerRound);
    fields.Field("playerStartAmount", playerStartAmount);
    fields.Field("numberOfRounds", numberOfRounds);
}

void GameSettings::TournamentSettings::Reflect(Engine::Fields& fields)
{
    fields.Field("tournamentIsActive", tournamentIsActive);
    fields.Field("tournamentResetIndex", tournamentResetIndex);
    fields.Field("tournaments", tournaments);
}

void GameSettings::Reflect(Engine::Fields& fields)
{
    fields.Field("tournamentSettings", tournamentSettings);
}

void GameSettingsScriptable::Reflect(Engine::Fields& fields)
{
    // GameSettingsScriptableBase declares no Reflect, so this reaches the one it inherits through
    // SettingsAsset.
    GameSettingsScriptableBase::Reflect(fields);
    fields.Field("gameSettings", gameSettings);
}
