/*
 * Binds the tournament block's fields and maps any tournament index onto the authored list.
 */
#include "game/Tournament/TournamentSettings.h"

#include <algorithm>

void TournamentSettings::Reflect(Engine::Fields& fields)
{
    fields.Field("tournamentIsActive", tournamentIsActive);
    fields.Field("tournamentResetIndex", tournamentResetIndex);
    fields.Field("tournaments", tournaments);
    fields.Field("badges", badges);
    fields.Field("resultsAreaScene", resultsAreaScene);
}

const Tournament* TournamentSettings::TournamentAt(int32_t tournamentIndex) const
{
    const auto count = static_cast<int32_t>(tournaments.size());
    if (count == 0)
        return nullptr;
    int32_t index = std::max(tournamentIndex, 0);
    if (index >= count)
    {
        // With 5 tournaments and a reset index of 2, index 5 gives 2, 7 gives 4 and 8 gives 2
        // again. The clamp keeps the divisor at least 1.
        const int32_t loopStart = std::clamp(tournamentResetIndex, 0, count - 1);
        index = loopStart + (index - count) % (count - loopStart);
    }
    return &tournaments[static_cast<size_t>(index)];
}
