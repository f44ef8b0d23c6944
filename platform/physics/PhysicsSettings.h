#pragma once
// The physics settings of a game, as authored: gravity, which layers collide, layer names and
// the solver's iteration count. Physics::ApplySettings checks and applies a record;
// Physics::CurrentSettings reads the live values back.

#include "platform/core/MathTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{

class Fields;

struct PhysicsSettings
{
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    // Row i is the mask of layers that layer i collides with (bit j for layer j); 32 rows.
    // A pair of layers collides only when both of their rows say so.
    std::vector<int32_t> layerCollisionMatrix = std::vector<int32_t>(32, -1);
    // Entry i names layer i; an empty list keeps the built-in names.
    std::vector<std::string> layerNames;
    int32_t defaultSolverIterations = 10;
    // Whether queries report trigger colliders when they are asked to follow the global rule.
    bool queriesHitTriggers = true;

    void Reflect(Fields& fields);
};

} // namespace Engine
