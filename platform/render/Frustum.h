#pragma once
// The six planes of a view volume, taken from a view-projection matrix, and the box test that
// culling and visibility checks use. A plane keeps the points p with dot(normal, p) + distance
// >= 0 on its inner side; normals are unit length.

#include "platform/core/MathTypes.h"
#include "platform/physics/Bounds.h"

#include <array>

namespace Engine
{

struct Plane
{
    Vector3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    float GetDistanceToPoint(const Vector3& point) const { return glm::dot(normal, point) + distance; }
};

class Frustum
{
public:
    enum Side : size_t
    {
        LEFT = 0,
        RIGHT = 1,
        BOTTOM = 2,
        TOP = 3,
        NEAR = 4,
        FAR = 5,
    };

    Frustum() = default;
    // Planes of clip space -w <= x, y, z <= w for the matrix (column vectors: viewProjection * p).
    static Frustum FromMatrix(const Matrix4x4& viewProjection);

    const std::array<Plane, 6>& Planes() const { return m_planes; }
    // False only when the box lies wholly outside one plane (a conservative test: boxes near a
    // corner may pass although they are outside).
    bool Intersects(const Bounds& box) const;
    bool Contains(const Vector3& point) const;

private:
    std::array<Plane, 6> m_planes{};
};

// The world box around a local box after a transform (scale, rotation and translation).
Bounds TransformBounds(const Bounds& local, const Matrix4x4& localToWorld);

} // namespace Engine
