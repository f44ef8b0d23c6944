/*
 * Turns a tournament's authored pace bounds into one random kills-per-minute figure, and turns
 * such a figure and the seconds played into whole points; nothing is kept between calls, so the
 * caller holds the drawn pace.
 */
#include "game/Tournament/TournamentScoreModel.h"

#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>

float TournamentScoreModel::DrawPace(const Tournament& tournament, int32_t round)
{
    float low = tournament.aiKillsPerMinuteMin;
    float high = tournament.aiKillsPerMinuteMax;
    if (!std::isfinite(low) || !std::isfinite(high))
        return 0.0f;
    if (low > high)
        std::swap(low, high);
    low = std::max(low, 0.0f);
    high = std::max(high, 0.0f);
    const float growth =
        std::isfinite(tournament.aiPaceGrowthPerRound) ? tournament.aiPaceGrowthPerRound : 0.0f;
    // Round 1 or lower gives factor 1; with growth 0.1, round 3 gives 1.2. A steep negative growth
    // stops at 0.
    const float factor = std::max(1.0f + growth * static_cast<float>(std::max(round, 1) - 1), 0.0f);
    const float pace = Engine::Random::Range(low, high) * factor;
    return std::isfinite(pace) ? pace : 0.0f;
}

int32_t TournamentScoreModel::PointsAt(float pace, double seconds)
{
    const double points = std::floor(static_cast<double>(pace) * seconds / 60.0);
    // Written as a negation so that NaN also ends as 0.
    if (!(points > 0.0))
        return 0;
    return points >= static_cast<double>(std::numeric_limits<int32_t>::max())
               ? std::numeric_limits<int32_t>::max()
               : static_cast<int32_t>(points);
}
