#pragma once
// How level lists turn a (level, stage) pair into scenes; the level order manager's order
// (LevelOrderManager::OrderType).

#include "platform/scene/Fields.h"

#include <cstdint>

namespace MWGameplay
{

enum class OrderType : int32_t
{
    LEVELS = 0,                        // one stage per level: one scene of the simple list
    LEVELS_WITH_STAGES = 1,            // each scene of a multi-list entry is one stage
    LEVELS_WITH_CHUNKS = 2,            // all scenes of an entry joined, connectors between
    LEVELS_WITH_STAGE_WITH_CHUNKS = 3, // declared; yields no scenes
    OVERRIDE = 4,                      // declared; yields no scenes
};

} // namespace MWGameplay

template <> struct Engine::EnumNames<MWGameplay::OrderType>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {
            {"LEVELS", 0},
            {"LEVELS_WITH_STAGES", 1},
            {"LEVELS_WITH_CHUNKS", 2},
            {"LEVELS_WITH_STAGE_WITH_CHUNKS", 3},
            {"OVERRIDE", 4},
        };
        return EnumTable{ENTRIES, 5};
    }
};
