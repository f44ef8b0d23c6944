#pragma once
// An axis-aligned box in world space, given by its centre and half size.

#include "platform/core/MathTypes.h"

namespace Engine
{

struct Bounds
{
    Vector3 center{};
    Vector3 extents{}; // half the size on each axis

    Vector3 Size() const { return extents * 2.0f; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }

    bool Contains(const Vector3& point) const
    {
        Vector3 d = glm::abs(point - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    bool Intersects(const Bounds& other) const
    {
        Vector3 d = glm::abs(other.center - center);
        Vector3 reach = extents + other.extents;
        return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
    }
};

} // namespace Engine
