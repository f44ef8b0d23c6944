#pragma once
// The events the game notes in a squad leader's run, as ghost event numbers.

#include <cstdint>

enum class GhostRunEvent : int32_t
{
    TANK_DRIVEN = 0, // the squad jumped into the tank and drives it
    TANK_LEFT = 1,   // the tank exploded and the squad is back on foot
};
