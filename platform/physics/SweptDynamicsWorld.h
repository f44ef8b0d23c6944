#pragma once
// Bullet's dynamics world with the continuous detection fast bodies need, done cheaper.
//
// Bullet stops a fast body at the first surface on its way by sweeping a sphere from where the
// body is to where it would be after the step, through the whole broadphase, once per fast body
// and step. The broadphase has just found every pair whose boxes overlap, and a moving body's
// box already spans where it is and where it is heading; so this world sweeps each fast body
// only against the objects it is paired with. A body whose way changed since the boxes were
// made (the solver turned it) and no longer fits its box is swept through the broadphase as
// Bullet does. The result is Bullet's: the same candidates, the same sweep test, the same rules
// (only objects it collides with and responds to; no stop when moving away from a surface).
//
// Speculative contacts (a second sweep per fast body and step) are not made: the stop at the
// first surface keeps fast shots from passing through walls, and the contact follows in the
// next step.
//
// Triggers do not stop a body, so Bullet's sweep passes them by; a trigger thinner than a fast
// body's step would then never see it. Each fast body is also swept, with its own shape, against
// the triggers among the same candidates, and the triggers it touches before it stops are listed
// for the step's notifications. A body that starts the step inside a trigger and moves out of it
// touches it only if it moves deeper first.

#include "platform/physics/SphereBoxSweep.h"

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <LinearMath/btAlignedObjectArray.h>

#include <vector>

namespace Engine
{

class SweptDynamicsWorld final : public btDiscreteDynamicsWorld
{
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // Fast bodies of the last step: swept against their pairs, and through the broadphase.
    int PairSweepCount() const { return m_pairSweeps; }
    int BroadphaseSweepCount() const { return m_broadphaseSweeps; }

    // A fast body of the last step touched a trigger on its way.
    struct TriggerCrossing
    {
        const btRigidBody* body;
        const btCollisionObject* trigger;
    };
    const std::vector<TriggerCrossing>& TriggerCrossings() const { return m_crossings; }

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
    void createPredictiveContacts(btScalar) override {}
    void integrateTransforms(btScalar timeStep) override;

private:
    struct Sweep
    {
        btRigidBody* body;
        btTransform from;
        btTransform to;
        btTransform predicted; // the whole step's end
        btScalar closest;
    };

    // Where on its way a sweep first touched a trigger.
    struct TriggerTouch
    {
        int sweep;
        const btCollisionObject* trigger;
        btScalar fraction;
    };

    struct PredictedFrom
    {
        btTransform pose;
        btVector3 linear;
        btVector3 angular;
    };

    class TriggerTouchCallback;

    void PredictEnd(int index, btRigidBody& body, btScalar timeStep, btTransform& predicted) const;
    bool NeedsSweep(const btRigidBody& body, const btTransform& predicted) const;
    bool FitsBox(const Sweep& sweep) const;
    void SweepAgainstPairs();
    void SweepAgainst(int sweepIndex, btCollisionObject& other);
    void SweepAgainstTrigger(int sweepIndex, btCollisionObject& trigger);
    static SweepOutcome SweepAgainstBox(const Sweep& sweep, const btCollisionObject& box, btScalar radius,
                                        btCollisionWorld::ConvexResultCallback& callback);
    void SweepThroughBroadphase(int sweepIndex);
    void KeepCrossingsBeforeStops();
    void Finish(const Sweep& sweep, btScalar timeStep);

    std::vector<Sweep> m_sweeps;
    std::vector<PredictedFrom> m_predictedWith; // by index among the non-static bodies
    btAlignedObjectArray<int> m_sweepOfObject;  // by world array index; -1 when not swept
    std::vector<TriggerTouch> m_touches;
    std::vector<TriggerCrossing> m_crossings;
    int m_pairSweeps = 0;
    int m_broadphaseSweeps = 0;
};

} // namespace Engine
