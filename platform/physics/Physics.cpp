/*
 * Answers sphere and ray queries against the Bullet world and passes settings calls on to
 * PhysicsWorld. OverlapSphere walks the broad-phase trees with a SphereCollector; the ray queries
 * share CastRay, which hands a RayCollector to Bullet's rayTest. Both collectors map Bullet
 * objects back to colliders through PhysicsLookup and filter them with Wanted. An object is either
 * a single collider, with the Collider as its user pointer, or a body that may stand for several
 * colliders, and the two kinds take different paths.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/core/FiniteCheck.h"
#include "platform/physics/PhysicsLookup.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeOverlap.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace Engine
{

using BulletConvert::FromBullet;
using BulletConvert::ToBullet;

namespace
{
// `triggers` is the caller's QueryTriggerInteraction already resolved to a yes or no by
// IncludesTriggers().
bool Wanted(const Collider& collider, int32_t layerMask, bool triggers)
{
    return LayerMask::Contains(layerMask, collider.Layer()) && (triggers || !collider.IsTrigger());
}

// Visits the broad-phase leaves whose boxes meet the sphere's box, then tests each collider
// behind them exactly.
class SphereCollector final : public btDbvt::ICollide
{
public:
    SphereCollector(const btVector3& centre, btScalar radius, int32_t layerMask, bool triggers,
                    std::vector<Collider*>& results)
        : m_centre(centre), m_radius(radius), m_layerMask(layerMask), m_triggers(triggers), m_results(results)
    {
    }

    // Meeting boxes are only a first sieve: a sphere of radius 1 at the origin has a box that
    // contains the point (0.9, 0.9, 0.9), which is about 1.56 away. Test() settles such cases.
    void Process(const btDbvtNode* leaf) override
    {
        const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == PhysicsLookup::COLLIDER_OBJECT)
        {
            Test(*static_cast<Collider*>(object->getUserPointer()), object->getWorldTransform());
            return;
        }
        // A body has one leaf for all its colliders, so each part is tested on its own, with its
        // own layer, trigger flag and pose.
        if (Rigidbody* body = PhysicsLookup::BodyOf(object))
            for (Collider* part : PhysicsLookup::PartsOf(*body))
                Test(*part, PhysicsLookup::WorldTransformOf(*part));
    }

private:
    void Test(Collider& collider, const btTransform& pose)
    {
        const btCollisionShape* shape = PhysicsLookup::ShapeOf(collider);
        // The order matters for cost: the layer and trigger checks spare unwanted colliders the
        // exact overlap test. A collider without a shape is skipped.
        if (shape && Wanted(collider, m_layerMask, m_triggers) &&
            ShapeOverlap::SphereOverlaps(*shape, pose, m_centre, m_radius))
            m_results.push_back(&collider);
    }

    btVector3 m_centre;
    btScalar m_radius;
    int32_t m_layerMask;
    bool m_triggers;
    // Refers to the caller's vector, so the collector must not outlive the query.
    std::vector<Collider*>& m_results;
};

// Collects the nearest hit, or every hit, of a ray; layers are checked per collider because the
// parts of one body may be on different layers.
class RayCollector final : public btCollisionWorld::RayResultCallback
{
public:
    RayCollector(const btVector3& from, const btVector3& to, int32_t layerMask, bool triggers,
                 std::vector<RaycastHit>* all)
        : m_from(from), m_to(to), m_length((to - from).length()), m_layerMask(layerMask),
          m_triggers(triggers), m_all(all)
    {
    }

    // Replaces Bullet's group and mask test, before any exact ray test. A lone collider can be
    // judged at once; a body is let through whatever its layers, and addSingleResult judges the
    // part that was hit.
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == PhysicsLookup::COLLIDER_OBJECT)
            return Wanted(*static_cast<const Collider*>(object->getUserPointer()), m_layerMask, m_triggers);
        return object->getUserIndex() == PhysicsLookup::BODY_OBJECT;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        // Bullet passes no shape info for a plain shape, hence -1. For a compound shape this field
        // carries the child's index, which lets ColliderOf find the part.
        const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = PhysicsLookup::ColliderOf(result.m_collisionObject, part);
        // Returning the fraction unchanged keeps an unwanted collider from shortening the ray, so
        // those behind it can still be found.
        if (!collider || !Wanted(*collider, m_layerMask, m_triggers))
            return m_closestHitFraction;
        // A local normal is turned by the object's rotation alone; its position must not affect a
        // direction.
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        RaycastHit hit;
        hit.collider = collider;
        hit.rigidbody = collider->AttachedRigidbody();
        // The fraction runs from 0 at the start to 1 at the end: on a ray from (0, 0, 0) to (0, 0,
        // 10), 0.25 gives the point (0, 0, 2.5) and the distance 2.5.
        hit.point = FromBullet(m_from.lerp(m_to, result.m_hitFraction));
        hit.normal = FromBullet(normal.normalized());
        hit.distance = result.m_hitFraction * m_length;
        // Only a lone collider's number is a triangle index; on a body it may be the index of a
        // part.
        if (result.m_collisionObject->getUserIndex() == PhysicsLookup::COLLIDER_OBJECT &&
            result.m_localShapeInfo)
            hit.triangleIndex = result.m_localShapeInfo->m_triangleIndex;
        // hasHit() looks at this pointer, so without it CastRay would report a miss.
        m_collisionObject = result.m_collisionObject;
        if (m_all)
        {
            m_all->push_back(hit);
            return m_closestHitFraction; // stays 1: keep looking
        }
        // Lowering the fraction tells Bullet to ignore anything farther. After hits at 0.6 and 0.4
        // the one at 0.4 is kept.
        if (result.m_hitFraction <= m_closestHitFraction)
        {
            m_closestHitFraction = result.m_hitFraction;
            m_closest = hit;
        }
        return m_closestHitFraction;
    }

    const RaycastHit& Closest() const { return m_closest; }

private:
    btVector3 m_from;
    btVector3 m_to;
    btScalar m_length;
    int32_t m_layerMask;
    bool m_triggers;
    // Null means that only the nearest hit is wanted.
    std::vector<RaycastHit>* m_all;
    RaycastHit m_closest;
};

// Runs a ray query; false when there is no world or the ray is unusable.
bool CastRay(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t layerMask,
             QueryTriggerInteraction triggers, std::vector<RaycastHit>* all, RaycastHit* closest)
{
    PhysicsWorld& physics = PhysicsWorld::Get();
    btDiscreteDynamicsWorld* world = physics.BulletWorld();
    const float length = glm::length(direction);
    // The negated comparisons also refuse NaN, which fails every ordered comparison. A maxDistance
    // of 0 is accepted, and an infinite one is cut below.
    if (!world || !IsFinite(origin) || !IsFinite(direction) || !(length > 1e-12f) || !(maxDistance >= 0.0f))
        return false;
    const float reach = std::min(maxDistance, Physics::MAX_RAY_DISTANCE);
    const btVector3 from = ToBullet(origin);
    // Dividing by the length makes maxDistance count in world units: direction (0, 0, 5) with a
    // reach of 10 ends 10 units away, not 50.
    const btVector3 to = ToBullet(origin + direction / length * reach);
    RayCollector collector(from, to, layerMask, physics.IncludesTriggers(triggers), all);
    world->rayTest(from, to, collector);
    // On a miss `closest` is left as the caller had it.
    if (closest && collector.hasHit())
        *closest = collector.Closest();
    return collector.hasHit();
}
} // namespace

size_t Physics::OverlapSphere(const Vector3& centre, float radius, std::vector<Collider*>& results,
                              int32_t layerMask, QueryTriggerInteraction triggers)
{
    // Cleared before the checks, so a refused query does not leave old results behind.
    results.clear();
    PhysicsWorld& physics = PhysicsWorld::Get();
    btDbvtBroadphase* broadphase = physics.Broadphase();
    if (!broadphase || !IsFinite(centre) || !std::isfinite(radius) || radius < 0.0f)
        return 0;
    SphereCollector collector(ToBullet(centre), radius, layerMask, physics.IncludesTriggers(triggers),
                              results);
    // The box is a cube around the sphere: radius 2 at the origin spans -2 to 2 on each axis. A
    // radius of 0 gives a point, which is allowed.
    const btDbvtVolume volume = btDbvtVolume::FromCR(ToBullet(centre), radius);
    // The broad phase keeps moving and resting proxies in two trees; each proxy is in one.
    for (btDbvt& tree : broadphase->m_sets)
        tree.collideTVNoStackAlloc(tree.m_root, volume, physics.QueryStack(), collector);
    return results.size();
}

// Read `hit` only when this returns true; a miss does not reset it.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int32_t layerMask, QueryTriggerInteraction triggers)
{
    return CastRay(origin, direction, maxDistance, layerMask, triggers, nullptr, &hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction triggers)
{
    return CastRay(origin, direction, maxDistance, layerMask, triggers, nullptr, nullptr);
}

size_t Physics::RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                           float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers)
{
    hits.clear();
    // The return value is not needed, since a miss or a refused ray leaves `hits` empty. A mesh
    // crossed at several triangles can give several entries.
    CastRay(origin, direction, maxDistance, layerMask, triggers, &hits, nullptr);
    // Bullet reports hits in the order it visits objects, not by distance. Hits at equal distances
    // end up in no particular order.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits.size();
}

Vector3 Physics::Gravity()
{
    return PhysicsWorld::Get().Gravity();
}

void Physics::SetGravity(const Vector3& gravity)
{
    PhysicsWorld::Get().SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int32_t layerA, int32_t layerB, bool ignore)
{
    // The sense is turned round: the world stores which layers collide, while callers say which to
    // ignore.
    PhysicsWorld::Get().SetLayersCollide(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int32_t layerA, int32_t layerB)
{
    return !PhysicsWorld::Get().LayersCollide(layerA, layerB);
}

int32_t Physics::GetLayerCollisionMask(int32_t layer)
{
    return PhysicsWorld::Get().LayerCollisionMask(layer);
}

bool Physics::QueriesHitTriggers()
{
    return PhysicsWorld::Get().QueriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit)
{
    // This is the answer for queries that pass USE_GLOBAL; IGNORE and COLLIDE override it.
    PhysicsWorld::Get().SetQueriesHitTriggers(hit);
}

int32_t Physics::DefaultSolverIterations()
{
    return PhysicsWorld::Get().SolverIterations();
}

void Physics::SetDefaultSolverIterations(int32_t iterations)
{
    PhysicsWorld::Get().SetSolverIterations(iterations);
}

bool Physics::ApplySettings(const PhysicsSettings& settings, std::string_view source)
{
    return PhysicsWorld::Get().ApplySettings(settings, source);
}

PhysicsSettings Physics::CurrentSettings()
{
    return PhysicsWorld::Get().CurrentSettings();
}

void Physics::SyncTransforms()
{
    PhysicsWorld::Get().SyncTransforms();
}

} // namespace Engine
