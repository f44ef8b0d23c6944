#include "platform/physics/SweptDynamicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btAabbUtil2.h>
#include <LinearMath/btTransformUtil.h>

#include <initializer_list>

namespace Engine
{
namespace
{

// Keeps the nearest surface the sweep reaches while moving towards it, on an object the body
// collides with and responds to (Bullet's own rules for stopping a fast body).
class FirstSurfaceCallback final : public btCollisionWorld::ClosestConvexResultCallback
{
public:
    FirstSurfaceCallback(btRigidBody& me, const btVector3& from, const btVector3& to, btScalar closest,
                         btOverlappingPairCache& pairs, btDispatcher& dispatcher, btScalar allowedPenetration)
        : ClosestConvexResultCallback(from, to), m_me(me), m_pairs(pairs), m_dispatcher(dispatcher),
          m_allowedPenetration(allowedPenetration)
    {
        m_closestHitFraction = closest;
        m_collisionFilterGroup = me.getBroadphaseHandle()->m_collisionFilterGroup;
        m_collisionFilterMask = me.getBroadphaseHandle()->m_collisionFilterMask;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        if (result.m_hitCollisionObject == &m_me || !result.m_hitCollisionObject->hasContactResponse())
            return 1.0f;
        // Moving away from the surface (or only grazing into it): not a stop.
        if (result.m_hitNormalLocal.dot(m_convexToWorld - m_convexFromWorld) >= -m_allowedPenetration)
            return 1.0f;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (other == &m_me || !ClosestConvexResultCallback::needsCollision(proxy))
            return false;
        if (m_pairs.getOverlapFilterCallback() &&
            !m_pairs.needsBroadphaseCollision(proxy, m_me.getBroadphaseHandle()))
            return false;
        return m_dispatcher.needsCollision(&m_me, other) && m_dispatcher.needsResponse(&m_me, other);
    }

private:
    btRigidBody& m_me;
    btOverlappingPairCache& m_pairs;
    btDispatcher& m_dispatcher;
    btScalar m_allowedPenetration;
};

void SphereBox(const btVector3& centre, btScalar radius, btVector3& min, btVector3& max)
{
    const btVector3 extent(radius, radius, radius);
    min = centre - extent;
    max = centre + extent;
}

// Whether the sphere moving from one point to another can touch a box at all.
bool PathReachesBox(const btVector3& from, const btVector3& to, btScalar radius, const btVector3& boxMin,
                    const btVector3& boxMax)
{
    const btVector3 extent(radius, radius, radius);
    btVector3 pathMin = from;
    btVector3 pathMax = from;
    pathMin.setMin(to);
    pathMax.setMax(to);
    if (!TestAabbAgainstAabb2(pathMin - extent, pathMax + extent, boxMin, boxMax))
        return false;
    btScalar lambda = 1.0f;
    btVector3 normal;
    const btVector3 grownMin = boxMin - extent;
    const btVector3 grownMax = boxMax + extent;
    if (TestPointAgainstAabb2(grownMin, grownMax, from))
        return true;
    return btRayAabb(from, to, grownMin, grownMax, lambda, normal);
}

// Bullet's integration turns the pose through a quaternion even when nothing spins; a shot or a
// sliding crate only moves.
void PredictPose(const btRigidBody& body, btScalar timeStep, btTransform& predicted)
{
    if (!body.getAngularVelocity().isZero())
    {
        btTransformUtil::integrateTransform(body.getWorldTransform(), body.getLinearVelocity(),
                                            body.getAngularVelocity(), timeStep, predicted);
        return;
    }
    const btTransform& pose = body.getWorldTransform();
    predicted.setBasis(pose.getBasis());
    predicted.setOrigin(pose.getOrigin() + body.getLinearVelocity() * timeStep);
}

// Bullet's damping: each velocity keeps (1 - d)^dt of itself per step (its extra damping, off
// unless asked for at construction, is never used here). Most bodies have no linear damping and
// most shots do not spin, so the powers are left out where they change nothing.
void Damp(btRigidBody& body, btScalar timeStep)
{
    if (body.getLinearDamping() != 0.0f && !body.getLinearVelocity().isZero())
        body.setLinearVelocity(body.getLinearVelocity() * btPow(1.0f - body.getLinearDamping(), timeStep));
    if (body.getAngularDamping() != 0.0f && !body.getAngularVelocity().isZero())
        body.setAngularVelocity(body.getAngularVelocity() * btPow(1.0f - body.getAngularDamping(), timeStep));
}

bool SamePose(const btTransform& a, const btTransform& b)
{
    return a.getOrigin() == b.getOrigin() && a.getBasis()[0] == b.getBasis()[0] &&
           a.getBasis()[1] == b.getBasis()[1] && a.getBasis()[2] == b.getBasis()[2];
}

} // namespace

// Lists the triggers a sweep touches that the body may pair with (the pair rules of a stop,
// without the contact response). The hit fraction stays at 1: every trigger on the way counts,
// not only the nearest.
class SweptDynamicsWorld::TriggerTouchCallback final : public btCollisionWorld::ConvexResultCallback
{
public:
    TriggerTouchCallback(btRigidBody& me, int sweep, btOverlappingPairCache& pairs, btDispatcher& dispatcher,
                         std::vector<TriggerTouch>& touches)
        : m_me(me), m_sweep(sweep), m_pairs(pairs), m_dispatcher(dispatcher), m_touches(touches)
    {
        m_collisionFilterGroup = me.getBroadphaseHandle()->m_collisionFilterGroup;
        m_collisionFilterMask = me.getBroadphaseHandle()->m_collisionFilterMask;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override
    {
        // A mesh reports every triangle touched: the trigger is listed once, at its first touch.
        if (!m_touches.empty() && m_touches.back().sweep == m_sweep &&
            m_touches.back().trigger == result.m_hitCollisionObject)
            m_touches.back().fraction = btMin(m_touches.back().fraction, result.m_hitFraction);
        else
            m_touches.push_back(TriggerTouch{m_sweep, result.m_hitCollisionObject, result.m_hitFraction});
        return 1.0f;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (other == &m_me || other->hasContactResponse() || !ConvexResultCallback::needsCollision(proxy))
            return false;
        if (m_pairs.getOverlapFilterCallback() &&
            !m_pairs.needsBroadphaseCollision(proxy, m_me.getBroadphaseHandle()))
            return false;
        return m_dispatcher.needsCollision(&m_me, other);
    }

private:
    btRigidBody& m_me;
    int m_sweep;
    btOverlappingPairCache& m_pairs;
    btDispatcher& m_dispatcher;
    std::vector<TriggerTouch>& m_touches;
};

void SweptDynamicsWorld::predictUnconstraintMotion(btScalar timeStep)
{
    m_predictedWith.resize(static_cast<size_t>(m_nonStaticRigidBodies.size()));
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
    {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        if (body.isStaticOrKinematicObject())
            continue;
        Damp(body, timeStep);
        // Velocities change in the solver; this is where the body would go without contacts.
        PredictPose(body, timeStep, body.getInterpolationWorldTransform());
        m_predictedWith[static_cast<size_t>(i)] = {body.getWorldTransform(), body.getLinearVelocity(),
                                                   body.getAngularVelocity()};
    }
}

// The solver leaves most bodies alone (nothing touched them): their pose after the step is the
// one already predicted. (It can change a pose without changing velocities: penetration is
// resolved by moving the body.)
void SweptDynamicsWorld::PredictEnd(int index, btRigidBody& body, btScalar timeStep,
                                    btTransform& predicted) const
{
    const PredictedFrom& before = m_predictedWith[static_cast<size_t>(index)];
    if (before.linear == body.getLinearVelocity() && before.angular == body.getAngularVelocity() &&
        SamePose(before.pose, body.getWorldTransform()))
        predicted = body.getInterpolationWorldTransform();
    else
        PredictPose(body, timeStep, predicted);
}

void SweptDynamicsWorld::integrateTransforms(btScalar timeStep)
{
    m_sweeps.clear();
    m_touches.clear();
    m_crossings.clear();
    if (m_sweepOfObject.size() < m_collisionObjects.size())
        m_sweepOfObject.resize(m_collisionObjects.size(), -1);

    btTransform predicted;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
    {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        body.setHitFraction(1.0f);
        if (!body.isActive() || body.isStaticOrKinematicObject())
            continue;
        PredictEnd(i, body, timeStep, predicted);
        if (!NeedsSweep(body, predicted))
        {
            body.proceedToTransform(predicted);
            continue;
        }
        // The body turns on the way, the swept sphere does not.
        const btTransform& from = body.getWorldTransform();
        m_sweeps.push_back(
            Sweep{&body, from, btTransform(from.getBasis(), predicted.getOrigin()), predicted, 1.0f});
    }

    m_pairSweeps = 0;
    m_broadphaseSweeps = 0;
    if (m_sweeps.empty())
        return;

    for (int s = 0; s < static_cast<int>(m_sweeps.size()); ++s)
    {
        if (FitsBox(m_sweeps[s]))
        {
            m_sweepOfObject[m_sweeps[s].body->getWorldArrayIndex()] = s;
            ++m_pairSweeps;
        }
        else
        {
            SweepThroughBroadphase(s);
            ++m_broadphaseSweeps;
        }
    }
    if (m_pairSweeps > 0)
        SweepAgainstPairs();
    if (!m_touches.empty())
        KeepCrossingsBeforeStops();

    for (int s = 0; s < static_cast<int>(m_sweeps.size()); ++s)
    {
        m_sweepOfObject[m_sweeps[s].body->getWorldArrayIndex()] = -1;
        Finish(m_sweeps[s], timeStep);
    }
}

bool SweptDynamicsWorld::NeedsSweep(const btRigidBody& body, const btTransform& predicted) const
{
    const btScalar threshold = body.getCcdSquareMotionThreshold();
    if (!getDispatchInfo().m_useContinuous || threshold <= 0.0f || !body.getCollisionShape()->isConvex())
        return false;
    return threshold < (predicted.getOrigin() - body.getWorldTransform().getOrigin()).length2();
}

// Every object the sweep can reach is paired with the body when the whole sweep lies inside the
// box the broadphase paired it by.
bool SweptDynamicsWorld::FitsBox(const Sweep& sweep) const
{
    const btBroadphaseProxy* proxy = sweep.body->getBroadphaseHandle();
    const btScalar radius = sweep.body->getCcdSweptSphereRadius();
    btVector3 min;
    btVector3 max;
    for (const btTransform* end : {&sweep.from, &sweep.to})
    {
        SphereBox(end->getOrigin(), radius, min, max);
        if (!TestPointAgainstAabb2(proxy->m_aabbMin, proxy->m_aabbMax, min) ||
            !TestPointAgainstAabb2(proxy->m_aabbMin, proxy->m_aabbMax, max))
            return false;
    }
    return true;
}

void SweptDynamicsWorld::SweepAgainstPairs()
{
    btOverlappingPairCache& pairs = *getBroadphase()->getOverlappingPairCache();
    const int count = pairs.getNumOverlappingPairs();
    btBroadphasePair* pair = pairs.getOverlappingPairArrayPtr();
    for (int p = 0; p < count; ++p, ++pair)
    {
        auto* first = static_cast<btCollisionObject*>(pair->m_pProxy0->m_clientObject);
        auto* second = static_cast<btCollisionObject*>(pair->m_pProxy1->m_clientObject);
        const int firstSweep = m_sweepOfObject[first->getWorldArrayIndex()];
        const int secondSweep = m_sweepOfObject[second->getWorldArrayIndex()];
        if (firstSweep >= 0)
            SweepAgainst(firstSweep, *second);
        if (secondSweep >= 0)
            SweepAgainst(secondSweep, *first);
    }
}

void SweptDynamicsWorld::SweepAgainst(int sweepIndex, btCollisionObject& other)
{
    if (!other.hasContactResponse())
    {
        SweepAgainstTrigger(sweepIndex, other);
        return;
    }
    Sweep& sweep = m_sweeps[sweepIndex];
    if (sweep.closest <= 0.0f)
        return;
    btBroadphaseProxy* proxy = other.getBroadphaseHandle();
    const btScalar radius = sweep.body->getCcdSweptSphereRadius();
    if (!PathReachesBox(sweep.from.getOrigin(), sweep.to.getOrigin(), radius, proxy->m_aabbMin,
                        proxy->m_aabbMax))
        return;
    FirstSurfaceCallback callback(*sweep.body, sweep.from.getOrigin(), sweep.to.getOrigin(), sweep.closest,
                                  *getBroadphase()->getOverlappingPairCache(), *getDispatcher(),
                                  getDispatchInfo().m_allowedCcdPenetration);
    if (!callback.needsCollision(proxy))
        return;
    if (other.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE)
    {
        switch (SweepAgainstBox(sweep, other, radius, callback))
        {
        case SweepOutcome::MISS:
        case SweepOutcome::HIT:
            sweep.closest = callback.m_closestHitFraction;
            return;
        case SweepOutcome::UNDECIDED:
            break;
        }
    }
    btSphereShape sphere(radius);
    objectQuerySingle(&sphere, sweep.from, sweep.to, &other, other.getCollisionShape(),
                      other.getWorldTransform(), callback, getDispatchInfo().m_allowedCcdPenetration);
    sweep.closest = callback.m_closestHitFraction;
}

// With the body's own shape, as the discrete test at the end of the step sees it.
void SweptDynamicsWorld::SweepAgainstTrigger(int sweepIndex, btCollisionObject& trigger)
{
    const Sweep& sweep = m_sweeps[sweepIndex];
    const auto& shape = static_cast<const btConvexShape&>(*sweep.body->getCollisionShape());
    btBroadphaseProxy* proxy = trigger.getBroadphaseHandle();
    TriggerTouchCallback callback(*sweep.body, sweepIndex, *getBroadphase()->getOverlappingPairCache(),
                                  *getDispatcher(), m_touches);
    if (!callback.needsCollision(proxy))
        return;
    btVector3 centre;
    btScalar reach;
    shape.getBoundingSphere(centre, reach);
    if (!PathReachesBox(sweep.from.getOrigin(), sweep.to.getOrigin(), centre.length() + reach,
                        proxy->m_aabbMin, proxy->m_aabbMax))
        return;
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE &&
        trigger.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE)
    {
        const btScalar radius = static_cast<const btSphereShape&>(shape).getRadius();
        if (SweepAgainstBox(sweep, trigger, radius, callback) != SweepOutcome::UNDECIDED)
            return;
    }
    objectQuerySingle(&shape, sweep.from, sweep.to, &trigger, trigger.getCollisionShape(),
                      trigger.getWorldTransform(), callback, 0.0f);
}

// Most sweeps pass boxes by, or hit the middle of a face: both are answered without the general
// (iterative) test.
SweepOutcome SweptDynamicsWorld::SweepAgainstBox(const Sweep& sweep, const btCollisionObject& box,
                                                 btScalar radius,
                                                 btCollisionWorld::ConvexResultCallback& callback)
{
    const btTransform& pose = box.getWorldTransform();
    const auto& shape = static_cast<const btBoxShape&>(*box.getCollisionShape());
    SweepHit hit;
    const SweepOutcome outcome =
        SweepSphereAgainstBox(pose.invXform(sweep.from.getOrigin()), pose.invXform(sweep.to.getOrigin()),
                              radius, shape.getHalfExtentsWithMargin(), hit);
    if (outcome == SweepOutcome::HIT && hit.fraction < callback.m_closestHitFraction)
    {
        const btVector3 normal = pose.getBasis() * hit.normal;
        const btVector3 point =
            sweep.from.getOrigin().lerp(sweep.to.getOrigin(), hit.fraction) - normal * radius;
        btCollisionWorld::LocalConvexResult result(&box, nullptr, normal, point, hit.fraction);
        callback.addSingleResult(result, true);
    }
    return outcome;
}

void SweptDynamicsWorld::SweepThroughBroadphase(int sweepIndex)
{
    Sweep& sweep = m_sweeps[sweepIndex];
    FirstSurfaceCallback callback(*sweep.body, sweep.from.getOrigin(), sweep.to.getOrigin(), sweep.closest,
                                  *getBroadphase()->getOverlappingPairCache(), *getDispatcher(),
                                  getDispatchInfo().m_allowedCcdPenetration);
    btSphereShape sphere(sweep.body->getCcdSweptSphereRadius());
    convexSweepTest(&sphere, sweep.from, sweep.to, callback, getDispatchInfo().m_allowedCcdPenetration);
    sweep.closest = callback.m_closestHitFraction;

    TriggerTouchCallback triggers(*sweep.body, sweepIndex, *getBroadphase()->getOverlappingPairCache(),
                                  *getDispatcher(), m_touches);
    convexSweepTest(static_cast<const btConvexShape*>(sweep.body->getCollisionShape()), sweep.from, sweep.to,
                    triggers, 0.0f);
}

// A trigger beyond the surface a body stopped at was not reached.
void SweptDynamicsWorld::KeepCrossingsBeforeStops()
{
    for (const TriggerTouch& touch : m_touches)
    {
        const Sweep& sweep = m_sweeps[static_cast<size_t>(touch.sweep)];
        if (touch.fraction <= sweep.closest)
            m_crossings.push_back(TriggerCrossing{sweep.body, touch.trigger});
    }
}

void SweptDynamicsWorld::Finish(const Sweep& sweep, btScalar timeStep)
{
    btRigidBody& body = *sweep.body;
    if (sweep.closest >= 1.0f)
    {
        body.proceedToTransform(sweep.predicted);
        return;
    }
    // Moved as far as the first surface; the contact is made in the next step.
    btTransform end;
    body.setHitFraction(sweep.closest);
    body.predictIntegratedTransform(timeStep * sweep.closest, end);
    body.setHitFraction(0.0f);
    body.proceedToTransform(end);
}

} // namespace Engine
