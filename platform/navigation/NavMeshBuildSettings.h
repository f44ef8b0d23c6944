#pragma once
// How a navigation mesh is built from walkable geometry: the voxel size, the agent types it is
// built for (one radius each) and what those agents can climb. A NavMeshSurface carries one;
// all surfaces of the navigation world share the settings of the first surface that was
// enabled.

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine
{

class Fields;

struct NavMeshBuildSettings
{
    float cellSize = 0.2f;               // metres, across
    float cellHeight = 0.1f;             // metres, up
    std::vector<float> agentRadii{0.5f}; // one per agent type (soldiers, each enemy size)
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;  // highest step an agent walks up
    float agentMaxSlope = 45.0f; // degrees
    int32_t tileSize = 128;      // cells along a side of one tile

    void Reflect(Fields& fields);

    // A copy with every bad value replaced (an error naming `owner` and the field for each),
    // and the radii sorted, without duplicates, at most NavClearance::MAX_CLASSES of them.
    NavMeshBuildSettings Validated(std::string_view owner) const;

    bool operator==(const NavMeshBuildSettings&) const = default;
};

} // namespace Engine
