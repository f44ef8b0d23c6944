#include "platform/physics/BodyProperties.h"

#include "platform/physics/BodyShape.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Time.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace Engine
{

using BulletConvert::ToBullet;

namespace
{
// Below these speeds (per second) for two seconds a body falls asleep.
constexpr float SLEEP_LINEAR_SPEED = 0.1f;
constexpr float SLEEP_ANGULAR_SPEED = 0.1f;
// A body without solid colliders still needs an inertia: that of a unit sphere.
constexpr float UNIT_SPHERE_INERTIA = 0.4f;

// Bullet's damping keeps (1 - d)^dt of the velocity each step; drag keeps (1 - drag dt).
float DampingFor(float drag, float dt)
{
    if (drag <= 0.0f || dt <= 0.0f)
        return 0.0f;
    float keep = 1.0f - drag * dt;
    if (keep <= 0.0f)
        return 1.0f;
    return 1.0f - std::pow(keep, 1.0f / dt);
}
} // namespace

void BodyProperties::Apply(Rigidbody& body, const Vector3& gravity, float dampingStep)
{
    btRigidBody& rigid = *body.m_body;
    ApplyMass(body, rigid);
    // Spinning bodies keep their angular velocity as given (no gyroscopic torque): cheaper, and
    // what game code setting angular velocities expects.
    rigid.setFlags(rigid.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    ApplyGravity(body, rigid, gravity);
    ApplyConstraints(body, rigid);
    rigid.setSleepingThresholds(SLEEP_LINEAR_SPEED, SLEEP_ANGULAR_SPEED);
    ApplyDamping(body, dampingStep);
    ApplyContinuousDetection(body, rigid);
}

void BodyProperties::ApplyDamping(Rigidbody& body, float dampingStep)
{
    const float dt = dampingStep > 0.0f ? dampingStep : Time::FixedDeltaTime();
    body.m_body->setDamping(DampingFor(body.m_drag, dt), DampingFor(body.m_angularDrag, dt));
}

void BodyProperties::ApplyMass(const Rigidbody& body, btRigidBody& rigid)
{
    const int flags = rigid.getCollisionFlags();
    if (body.m_isKinematic)
    {
        rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.setMassProps(0.0f, btVector3(0, 0, 0));
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    }
    else
    {
        rigid.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0, 0, 0);
        btCollisionShape* shape = rigid.getCollisionShape();
        if (shape == BodyShape::Empty())
            inertia.setValue(1, 1, 1), inertia *= UNIT_SPHERE_INERTIA * body.m_mass;
        else
            shape->calculateLocalInertia(body.m_mass, inertia);
        rigid.setMassProps(body.m_mass, inertia);
        if (rigid.getActivationState() != ISLAND_SLEEPING)
            rigid.forceActivationState(ACTIVE_TAG);
        rigid.setDeactivationTime(0.0f);
    }
    rigid.updateInertiaTensor();
}

void BodyProperties::ApplyGravity(const Rigidbody& body, btRigidBody& rigid, const Vector3& gravity)
{
    if (body.m_useGravity)
    {
        rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(ToBullet(gravity));
    }
    else
    {
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(btVector3(0, 0, 0));
    }
}

void BodyProperties::ApplyConstraints(const Rigidbody& body, btRigidBody& rigid)
{
    const auto constraints = body.Constraints();
    auto freeAxis = [constraints](RigidbodyConstraints flag)
    { return HasConstraint(constraints, flag) ? 0.0f : 1.0f; };
    rigid.setLinearFactor(btVector3(freeAxis(RigidbodyConstraints::FREEZE_POSITION_X),
                                    freeAxis(RigidbodyConstraints::FREEZE_POSITION_Y),
                                    freeAxis(RigidbodyConstraints::FREEZE_POSITION_Z)));
    rigid.setAngularFactor(btVector3(freeAxis(RigidbodyConstraints::FREEZE_ROTATION_X),
                                     freeAxis(RigidbodyConstraints::FREEZE_ROTATION_Y),
                                     freeAxis(RigidbodyConstraints::FREEZE_ROTATION_Z)));
}

// A body that moves more than half its thinnest size in a step is swept with a sphere a little
// smaller than that size, so that it stops at the first surface on its way.
void BodyProperties::ApplyContinuousDetection(const Rigidbody& body, btRigidBody& rigid)
{
    btCollisionShape* shape = rigid.getCollisionShape();
    if (body.m_collisionDetectionMode != CollisionDetectionMode::CONTINUOUS || shape == BodyShape::Empty())
    {
        rigid.setCcdMotionThreshold(0.0f);
        rigid.setCcdSweptSphereRadius(0.0f);
        return;
    }
    btVector3 min;
    btVector3 max;
    btTransform identity;
    identity.setIdentity();
    shape->getAabb(identity, min, max);
    const btVector3 half = (max - min) * 0.5f;
    const float thinnest =
        std::max(std::min(half.x(), std::min(half.y(), half.z())), PhysicsWorld::MIN_DIMENSION);
    rigid.setCcdMotionThreshold(thinnest);
    rigid.setCcdSweptSphereRadius(thinnest * 0.5f);
}

} // namespace Engine
