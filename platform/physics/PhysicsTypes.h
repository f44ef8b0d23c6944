#pragma once
// The small enumerations of the physics API, with the member names authored data uses.

#include "platform/scene/Fields.h"

#include <cstdint>

namespace Engine
{

// How AddForce and friends interpret their vector.
enum class ForceMode : int32_t
{
    FORCE = 0,           // newtons, applied over the next step (mass matters)
    IMPULSE = 1,         // newton-seconds, applied at once (mass matters)
    VELOCITY_CHANGE = 2, // metres per second, applied at once (mass ignored)
    ACCELERATION = 5,    // metres per second squared over the next step (mass ignored)
};

enum class CollisionDetectionMode : int32_t
{
    DISCRETE = 0,   // overlap tests at the step's poses only
    CONTINUOUS = 1, // a swept test stops fast bodies at the first surface they would cross
};

// Whether a query reports trigger colliders. USE_GLOBAL follows Physics::QueriesHitTriggers().
enum class QueryTriggerInteraction : int32_t
{
    USE_GLOBAL = 0,
    IGNORE = 1,
    COLLIDE = 2,
};

// Axes a body may not move or turn along (bit flags; combine with |).
enum class RigidbodyConstraints : int32_t
{
    NONE = 0,
    FREEZE_POSITION_X = 2,
    FREEZE_POSITION_Y = 4,
    FREEZE_POSITION_Z = 8,
    FREEZE_ROTATION_X = 16,
    FREEZE_ROTATION_Y = 32,
    FREEZE_ROTATION_Z = 64,
    FREEZE_POSITION = 14,
    FREEZE_ROTATION = 112,
    FREEZE_ALL = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b)
{
    return static_cast<RigidbodyConstraints>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag)
{
    return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}

template <> struct EnumNames<ForceMode>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {
            {"FORCE", 0}, {"IMPULSE", 1}, {"VELOCITY_CHANGE", 2}, {"ACCELERATION", 5}};
        return {ENTRIES, std::size(ENTRIES)};
    }
};

template <> struct EnumNames<CollisionDetectionMode>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {{"DISCRETE", 0}, {"CONTINUOUS", 1}};
        return {ENTRIES, std::size(ENTRIES)};
    }
};

template <> struct EnumNames<QueryTriggerInteraction>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {{"USE_GLOBAL", 0}, {"IGNORE", 1}, {"COLLIDE", 2}};
        return {ENTRIES, std::size(ENTRIES)};
    }
};

} // namespace Engine
