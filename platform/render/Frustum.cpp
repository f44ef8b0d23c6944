/*
 * Turns a clip matrix into six inward-facing planes by adding and subtracting its rows, then tests
 * boxes and points by their signed distance to each plane. The planes lie in the space the matrix
 * maps from, so a mesh's local box goes through TransformBounds before Intersects.
 */
#include "platform/render/Frustum.h"

#include <cmath>

namespace Engine
{

namespace
{
Plane MakePlane(const Vector4& coefficients)
{
    Vector3 normal(coefficients.x, coefficients.y, coefficients.z);
    float length = glm::length(normal);
    if (length < 1e-12f)
        return Plane{Vector3(0.0f), 1.0f}; // a degenerate matrix keeps everything inside
    // Scaling all four coefficients together keeps the plane in place and makes its distances true
    // lengths: (0, 0, 2, 6) becomes normal (0, 0, 1), distance 3.
    return Plane{normal / length, coefficients.w / length};
}
} // namespace

Frustum Frustum::FromMatrix(const Matrix4x4& m)
{
    // Rows of the matrix (GLM is column-major: m[column][row]).
    auto row = [&m](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    Frustum f;
    // -w <= x means w + x >= 0, hence row 3 plus row 0; x <= w gives the difference.
    f.m_planes[LEFT] = MakePlane(r3 + r0);
    f.m_planes[RIGHT] = MakePlane(r3 - r0);
    f.m_planes[BOTTOM] = MakePlane(r3 + r1);
    f.m_planes[TOP] = MakePlane(r3 - r1);
    f.m_planes[NEAR] = MakePlane(r3 + r2);
    f.m_planes[FAR] = MakePlane(r3 - r2);
    return f;
}

bool Frustum::Intersects(const Bounds& box) const
{
    for (const Plane& plane : m_planes)
    {
        // The box's reach towards the plane's normal.
        float reach = glm::dot(box.extents, glm::abs(plane.normal));
        // Extents (1, 1, 1) against normal (0.6, 0.8, 0) reach 1.4, so the box fails only when its
        // center is more than 1.4 behind the plane.
        if (plane.GetDistanceToPoint(box.center) + reach < 0.0f)
            return false;
    }
    return true;
}

bool Frustum::Contains(const Vector3& point) const
{
    for (const Plane& plane : m_planes)
        if (plane.GetDistanceToPoint(point) < 0.0f)
            return false;
    return true;
}

Bounds TransformBounds(const Bounds& local, const Matrix4x4& m)
{
    Vector3 center(m * Vector4(local.center, 1.0f));
    Vector3 extents(0.0f);
    for (int axis = 0; axis < 3; ++axis)
        extents += glm::abs(Vector3(m[axis])) * local.extents[axis];
    return Bounds{center, extents};
}

} // namespace Engine
