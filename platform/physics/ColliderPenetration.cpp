/*
 * Measures how deeply two colliders overlap, without using the physics world. Each collider
 * becomes a temporary convex Bullet shape in world units plus a pose, and Bullet's GJK/EPA solver
 * then finds the separating direction and depth. World scale is baked into the shapes because a
 * btTransform pose carries only rotation and position. A collider of another kind, or a mesh
 * without vertices, makes no shape and counts as not penetrating.
 */
#include "platform/physics/ColliderPenetration.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Transform.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>

#include <cmath>
#include <memory>

namespace Engine
{
namespace
{
using BulletConvert::FromBullet;
using BulletConvert::ToBullet;

struct PenetrationShape
{
    std::unique_ptr<btConvexShape> shape;
    btTransform pose;
};

float LargestAbsComponent(const Vector3& v)
{
    return std::max(std::fabs(v.x), std::max(std::fabs(v.y), std::fabs(v.z)));
}

// The collider's shape in world units, posed at its world centre and rotation.
bool BuildPenetrationShape(const Collider& collider, PenetrationShape& out)
{
    const Transform* transform = collider.GetTransform();
    // Sizes use the scale without its sign, since a mirrored axis must not give negative extents;
    // the centre offset below keeps the sign, so mirroring still moves the shape to the other
    // side.
    const Vector3 scale = glm::abs(transform->LossyScale());
    Vector3 centre(0.0f);
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider))
    {
        out.shape = std::make_unique<btBoxShape>(ToBullet(glm::abs(box->Size()) * scale * 0.5f));
        centre = box->Center();
    }
    else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider))
    {
        // A sphere stays round under uneven scale, so the largest axis decides: radius 0.5 at
        // scale (1, 3, 2) becomes 1.5.
        out.shape = std::make_unique<btSphereShape>(std::fabs(sphere->Radius()) * LargestAbsComponent(scale));
        centre = sphere->Center();
    }
    else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider))
    {
        const int axis = capsule->Direction();
        const float along = scale[axis];
        const float across = axis == 0
                                 ? std::max(scale.y, scale.z)
                                 : (axis == 1 ? std::max(scale.x, scale.z) : std::max(scale.x, scale.y));
        const float radius = capsule->Radius() * across;
        // Bullet's capsule length leaves out the round caps: height 2 with radius 0.5 at scale 1
        // leaves a cylinder of 1. When the caps use up the whole height, the clamp to 0 leaves a
        // sphere.
        const float cylinder = std::max(0.0f, capsule->Height() * along - 2.0f * radius);
        if (axis == 0)
            out.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
        else if (axis == 2)
            out.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        else
            out.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
        centre = capsule->Center();
    }
    else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider))
    {
        if (mesh->Vertices().empty())
            return false;
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false skips the bounding box update for each point; recalcLocalAabb does it once
        // after the loop.
        for (const Vector3& vertex : mesh->Vertices())
            hull->addPoint(ToBullet(vertex * scale), false);
        hull->recalcLocalAabb();
        out.shape = std::move(hull);
    }
    else
        return false;
    const Quaternion rotation = transform->Rotation();
    const Vector3 position = transform->Position() + rotation * (centre * transform->LossyScale());
    out.pose = ToBullet(position, rotation);
    return true;
}
} // namespace

bool ColliderPenetration::ComputePenetration(const Collider& a, const Collider& b, Vector3* direction,
                                             float* distance)
{
    // The outputs are cleared first, so that every early return leaves them zero.
    if (direction)
        *direction = Vector3(0.0f);
    if (distance)
        *distance = 0.0f;
    PenetrationShape shapeA;
    PenetrationShape shapeB;
    if (!BuildPenetrationShape(a, shapeA) || !BuildPenetrationShape(b, shapeB))
        return false;
    btGjkEpaSolver2::sResults results;
    // The solver starts its search along the line between the origins. Coinciding origins give no
    // direction, so the X axis stands in.
    const btVector3 guess = shapeB.pose.getOrigin() - shapeA.pose.getOrigin();
    if (!btGjkEpaSolver2::Penetration(shapeA.shape.get(), shapeA.pose, shapeB.shape.get(), shapeB.pose,
                                      guess.fuzzyZero() ? btVector3(1, 0, 0) : guess, results))
        return false;
    // Overlap comes back as a negative distance: -0.25 means a depth of 0.25. Mere touching, at 0,
    // is rejected.
    const btScalar depth = -results.distance;
    if (!(depth > 0))
        return false;
    if (direction)
        *direction = FromBullet(-results.normal);
    if (distance)
        *distance = static_cast<float>(depth);
    return true;
}

} // namespace Engine
