#pragma once
// The enumerations shared by the game's units and weapons. Each state set ends in COUNT, the
// number of states, from which a unit's state machine is made.

#include "platform/scene/Fields.h"

#include <cstdint>

namespace GameEnums
{

enum class PlayerState : int32_t
{
    IDLE = 0,
    MOVE = 1,
    HOSTAGE = 2,
    JUMP = 3,
    DEAD = 4,
    COUNT = 5,
};

enum class EnemyType : int32_t
{
    SMALL = 0,
    LARGE = 1,
    GIANT = 2,
};
constexpr int32_t ENEMY_TYPE_COUNT = 3;

enum class DeathType : int32_t
{
    DEFAULT = 0,
    CRUSHED = 1,
    EXPLODED = 2,
};

enum class EnemyState : int32_t
{
    IDLE = 0,
    SEARCH = 1,
    MOVE = 2,
    ATTACK = 3,
    DEAD = 4,
    COUNT = 5,
};

enum class WeaponState : int32_t
{
    IDLE = 0,
    SEARCH = 1,
    SHOOT = 2,
    STOP = 3,
    COUNT = 4,
};

} // namespace GameEnums

// The members' names, as authored data writes them ("MOVE", "GIANT", "EXPLODED").
template <> struct Engine::EnumNames<GameEnums::PlayerState>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {
            {"IDLE", 0}, {"MOVE", 1}, {"HOSTAGE", 2}, {"JUMP", 3}, {"DEAD", 4},
        };
        return EnumTable{ENTRIES, 5};
    }
};

template <> struct Engine::EnumNames<GameEnums::WeaponState>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {{"IDLE", 0}, {"SEARCH", 1}, {"SHOOT", 2}, {"STOP", 3}};
        return EnumTable{ENTRIES, 4};
    }
};

template <> struct Engine::EnumNames<GameEnums::EnemyType>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {{"SMALL", 0}, {"LARGE", 1}, {"GIANT", 2}};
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
