/*
 * Gives the field reflection a table for each enemy enumeration that pairs member names with
 * numbers. The numbers are written by hand, so they must change together with GameEnums.
 */
#pragma once
// How authored data names the enemy enumerations: by member name ("GIANT", "EXPLODED").

#include "game/Common/GameEnums.h"
#include "platform/scene/Fields.h"

template <> struct Engine::EnumNames<GameEnums::EnemyType>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {{"SMALL", 0}, {"LARGE", 1}, {"GIANT", 2}};
        // The count is separate from the array: a new entry stays out of the table until this
        // number is raised too.
        return EnumTable{ENTRIES, 3};
    }
};

template <> struct Engine::EnumNames<GameEnums::DeathType>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {{"DEFAULT", 0}, {"CRUSHED", 1}, {"EXPLODED", 2}};
        return EnumTable{ENTRIES, 3};
    }
};

template <> struct Engine::EnumNames<GameEnums::EnemyState>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {
            {"IDLE", 0}, {"SEARCH", 1}, {"MOVE", 2}, {"ATTACK", 3}, {"DEAD", 4},
        };
        return EnumTable{ENTRIES, 5};
    }
};
