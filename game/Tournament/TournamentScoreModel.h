#pragma once
// The AI competitors' scores during a tournament round (the distribution is stated in
// Tournament.h): a pace drawn per competitor and round from the engine's shared generator, and
// the points that pace has made after some seconds of play.

#include "game/Tournament/Tournament.h"

#include <cstdint>

class TournamentScoreModel
{
public:
    TournamentScoreModel() = delete;

    // Kills per minute; 0 for authored bounds that are negative or not finite. Bounds given the
    // wrong way round are swapped.
    static float DrawPace(const Tournament& tournament, int32_t round);
    // floor(pace x seconds / 60), never below 0, stopping at the top of the 32-bit range.
    static int32_t PointsAt(float pace, double seconds);
};
