/*
 * Decides whether a sphere touches a collision shape. SphereOverlaps moves the centre into the
 * shape's space and picks a test by shape type; compounds recurse into their children with the
 * world centre. The closed-form and triangle tests compare squared distances, which saves a square
 * root. Touching exactly counts as overlap.
 */
#include "platform/physics/ShapeOverlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletDynamicsCommon.h>

namespace Engine
{

namespace
{
bool SphereOverlapsBox(const btBoxShape& box, const btVector3& localCentre, btScalar radius)
{
    const btVector3 half = box.getHalfExtentsWithMargin();
    btVector3 nearest = localCentre;
    // A centre inside the box is left unchanged by the clamp, so its distance is 0 and it
    // overlaps. With half extents of 1, radius 1 and centre (2, 0, 0), nearest is (1, 0, 0) and 1
    // <= 1 holds.
    for (int axis = 0; axis < 3; ++axis)
        nearest[axis] = btClamped(localCentre[axis], -half[axis], half[axis]);
    return (nearest - localCentre).length2() <= radius * radius;
}

bool SphereOverlapsCapsule(const btCapsuleShape& capsule, const btVector3& localCentre, btScalar radius)
{
    const int axis = capsule.getUpAxis();
    const btScalar half = capsule.getHalfHeight();
    btVector3 nearest(0, 0, 0);
    // A capsule is every point within its radius of a segment, so clamping along the axis and
    // adding the two radii is enough.
    nearest[axis] = btClamped(localCentre[axis], -half, half);
    const btScalar reach = radius + capsule.getRadius();
    return (nearest - localCentre).length2() <= reach * reach;
}

bool SphereOverlapsHull(const btConvexShape& hull, const btTransform& pose, const btVector3& centre,
                        btScalar radius)
{
    btGjkEpaSolver2::sResults results;
    // The distance is measured from the centre, with margin 0, and is negative inside the hull, so
    // one comparison covers both sides.
    return btGjkEpaSolver2::SignedDistance(centre, 0, &hull, pose, results) <= radius;
}

class TriangleProbe final : public btTriangleCallback
{
public:
    TriangleProbe(const btVector3& centre, btScalar radius)
        : m_centre(centre), m_radiusSquared(radius * radius)
    {
    }

    // Bullet goes on calling this for the remaining triangles after a hit; the flag spares them
    // the distance work.
    void processTriangle(btVector3* triangle, int, int) override
    {
        if (m_hit)
            return;
        btVector3 nearest =
            ShapeOverlap::ClosestPointOnTriangle(m_centre, triangle[0], triangle[1], triangle[2]);
        m_hit = (nearest - m_centre).length2() <= m_radiusSquared;
    }
    bool Hit() const { return m_hit; }

private:
    btVector3 m_centre;
    btScalar m_radiusSquared;
    bool m_hit = false;
};

bool SphereOverlapsMesh(const btConcaveShape& mesh, const btVector3& localCentre, btScalar radius)
{
    TriangleProbe probe(localCentre, radius);
    const btVector3 reach(radius, radius, radius);
    mesh.processAllTriangles(&probe, localCentre - reach, localCentre + reach);
    return probe.Hit();
}
} // namespace

bool ShapeOverlap::SphereOverlaps(const btCollisionShape& shape, const btTransform& pose,
                                  const btVector3& centre, btScalar radius)
{
    // A rigid pose keeps distances, so the radius needs no conversion.
    const btVector3 localCentre = pose.invXform(centre);
    switch (shape.getShapeType())
    {
    case SPHERE_SHAPE_PROXYTYPE:
    {
        const btScalar reach = radius + static_cast<const btSphereShape&>(shape).getRadius();
        return localCentre.length2() <= reach * reach;
    }
    case BOX_SHAPE_PROXYTYPE:
        return SphereOverlapsBox(static_cast<const btBoxShape&>(shape), localCentre, radius);
    case CAPSULE_SHAPE_PROXYTYPE:
        return SphereOverlapsCapsule(static_cast<const btCapsuleShape&>(shape), localCentre, radius);
    case TRIANGLE_MESH_SHAPE_PROXYTYPE:
        return SphereOverlapsMesh(static_cast<const btConcaveShape&>(shape), localCentre, radius);
    case COMPOUND_SHAPE_PROXYTYPE:
    {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            if (SphereOverlaps(*compound.getChildShape(i), pose * compound.getChildTransform(i), centre,
                               radius))
                return true;
        return false;
    }
    default:
        if (shape.isConvex())
            return SphereOverlapsHull(static_cast<const btConvexShape&>(shape), pose, centre, radius);
        return false;
    }
}

// Ericson, Real-Time Collision Detection, 5.1.5: find the Voronoi region of p.
btVector3 ShapeOverlap::ClosestPointOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b,
                                               const btVector3& c)
{
    const btVector3 ab = b - a;
    const btVector3 ac = c - a;
    const btVector3 ap = p - a;
    // d1 to d6 project p, seen from each corner in turn, onto ab and ac; the corner, edge and face
    // cases all reuse them.
    const btScalar d1 = ab.dot(ap);
    const btScalar d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0)
        return a;
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp);
    const btScalar d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3)
        return b;
    // The divisor d1 - d3 equals the squared length of ab. For a (0, 0, 0), b (4, 0, 0), c (0, 4,
    // 0) and p (1, -1, 0), d1 is 4, d3 is -12 and vc is -64, so the result is a + ab * 4/16 = (1,
    // 0, 0).
    const btScalar vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp);
    const btScalar d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6)
        return c;
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return a + ac * (d2 / (d2 - d6));
    const btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const btScalar sum = va + vb + vc;
    if (sum <= 0) // a degenerate triangle: its edges were checked above
        return a;
    // Here p projects inside the face. In the same triangle, p (1, 1, 5) gives va 128, vb 64 and
    // vc 64, so b and c weigh a quarter each and the result is (1, 1, 0).
    const btScalar denom = 1 / sum;
    return a + ab * (vb * denom) + ac * (vc * denom);
}

} // namespace Engine
