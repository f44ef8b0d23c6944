#pragma once
// A half line: an origin and a unit direction (zero when built from a zero vector).

#include "platform/core/MathTypes.h"
#include "platform/core/Vec3.h"

namespace Engine
{

struct Ray
{
    Vector3 origin{};
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(const Vector3& from, const Vector3& towards) : origin(from), direction(Vec3::Normalize(towards)) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace Engine
