#pragma once
// Exact sphere-against-shape tests for overlap queries: the broad phase finds candidates by
// their boxes, these decide. Boxes, spheres and capsules are solved in closed form, hulls by GJK,
// triangle meshes triangle by triangle inside the sphere's box.

#include <LinearMath/btTransform.h>

class btCollisionShape;

namespace Engine
{

class ShapeOverlap
{
public:
    static bool SphereOverlaps(const btCollisionShape& shape, const btTransform& pose,
                               const btVector3& centre, btScalar radius);
    // The point of the triangle (a, b, c) nearest to p.
    static btVector3 ClosestPointOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b,
                                            const btVector3& c);
};

} // namespace Engine
