#pragma once
// What the crowd needs to know about one agent.

#include "platform/scene/Fields.h"

#include <cstdint>

namespace Engine
{

// How hard an agent looks for a way around other agents (more samples cost more time).
enum class ObstacleAvoidance : int32_t
{
    NONE = 0,
    LOW = 1,
    MEDIUM = 2,
    GOOD = 3,
    HIGH = 4,
};

template <> struct EnumNames<ObstacleAvoidance>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {
            {"NONE", 0}, {"LOW", 1}, {"MEDIUM", 2}, {"GOOD", 3}, {"HIGH", 4},
        };
        return EnumTable{ENTRIES, 5};
    }
};

struct NavAgentParams
{
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;
    float acceleration = 8.0f;
    ObstacleAvoidance avoidance = ObstacleAvoidance::GOOD;
    int32_t agentClass = 0;
};

} // namespace Engine
