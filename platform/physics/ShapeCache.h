#pragma once
// Shared Bullet shapes for primitive colliders: colliders of the same kind and size (a pool's
// shots, a crowd's capsules) use one shape, which keeps Bullet's hot loops in cache. A shape
// lives while a collider uses it.

#include "platform/core/MathTypes.h"

#include <memory>

class btCollisionShape;

namespace Engine
{

class ShapeCache
{
public:
    static std::shared_ptr<btCollisionShape> Box(const Vector3& halfExtents);
    static std::shared_ptr<btCollisionShape> Sphere(float radius);
    // axis 0 X, 1 Y, 2 Z; `cylinder` is the length between the caps' centres.
    static std::shared_ptr<btCollisionShape> Capsule(int32_t axis, float radius, float cylinder);
    static size_t LiveCount();
};

} // namespace Engine
