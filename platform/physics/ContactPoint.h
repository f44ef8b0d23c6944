#pragma once
// One point where two colliders touch, seen from the collider that receives the notification.

#include "platform/core/MathTypes.h"

namespace Engine
{

struct ContactPoint
{
    Vector3 point{};         // world position, midway between the two surfaces
    Vector3 normal{};        // unit, pointing from the other collider towards this one
    float separation = 0.0f; // distance between the surfaces; negative while they overlap
};

} // namespace Engine
