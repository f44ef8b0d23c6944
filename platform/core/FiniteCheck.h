#pragma once
// Finiteness tests used to keep NaN and infinity out of bodies, shapes and transforms.

#include "platform/core/MathTypes.h"

#include <cmath>

namespace Engine
{

inline bool IsFinite(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

inline bool IsFinite(const Quaternion& q)
{
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

} // namespace Engine
