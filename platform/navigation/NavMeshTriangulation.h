#pragma once
// The navigation mesh as triangles, for drawing: vertices, three indices per triangle, and the
// authored area number of each triangle.

#include "platform/core/MathTypes.h"

#include <cstdint>
#include <vector>

namespace Engine
{

struct NavMeshTriangulation
{
    std::vector<Vector3> vertices;
    std::vector<int32_t> indices;
    std::vector<int32_t> areas;
};

} // namespace Engine
