#pragma once
// Whether two colliders penetrate at their current poses, the way overlap checks before
// placing an object need it: boxes, spheres and capsules as they are, meshes by their convex
// hull (a concave mesh counts as its hull here). The shapes are built for the call from the
// colliders' dimensions and world scale, so the test works for colliders that are not (yet) in
// the physics world, such as those of inactive objects.

#include "platform/core/MathTypes.h"

namespace Engine
{

class Collider;

class ColliderPenetration
{
public:
    // True when the shapes overlap by more than touching. `direction` and `distance` (if given)
    // receive the way and length to move `a` out of `b`; zero when they do not penetrate.
    static bool ComputePenetration(const Collider& a, const Collider& b, Vector3* direction = nullptr,
                                   float* distance = nullptr);
};

} // namespace Engine
