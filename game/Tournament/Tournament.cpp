/*
 * Hands Engine::Fields each tournament setting under its member's own name; Tournament has no base
 * class, so no base Reflect comes first as it does in the behaviours.
 */
#include "game/Tournament/Tournament.h"

void Tournament::Reflect(Engine::Fields& fields)
{
    fields.Field("tournamentClientID", tournamentClientID);
    fields.Field("playersEliminatedPerRound", playersEliminatedPerRound);
    fields.Field("playerStartAmount", playerStartAmount);
    fields.Field("numberOfRounds", numberOfRounds);
    fields.Field("title", title);
    fields.Field("regions", regions);
    fields.Field("aiKillsPerMinuteMin", aiKillsPerMinuteMin);
    fields.Field("aiKillsPerMinuteMax", aiKillsPerMinuteMax);
    fields.Field("aiPaceGrowthPerRound", aiPaceGrowthPerRound);
}
