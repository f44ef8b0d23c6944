/*
 * Checks and stores a body's settings, and turns velocity, force and pose calls into Bullet calls.
 * Setters refuse bad values with an error, keep the old ones, and hand accepted changes to
 * PhysicsWorld. m_inWorld decides where state lives: in the Bullet body while it is set, otherwise
 * in the kept velocities and the Transform. Forces act on the Bullet body directly, while moves
 * only record a target that the world applies at its next sync and clears after the step.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Log.h"
#include "platform/core/Quat.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/ExplosionForce.h"
#include "platform/core/FiniteCheck.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

#include <btBulletDynamicsCommon.h>

namespace Engine
{

using BulletConvert::FromBullet;
using BulletConvert::ToBullet;

// Defined here with the destructor because the header only forward-declares the Bullet types, and
// unique_ptr needs the full types to delete them.
Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody()
{
    // The world lists bodies by plain pointer, so one destroyed while still listed would leave a
    // dangling entry.
    if (m_inWorld)
        PhysicsWorld::Get().RemoveBody(*this);
}

// Works on copies, so that values read in do not reach the members unchecked. Writing ends at the
// IsReading test.
void Rigidbody::Reflect(Fields& fields)
{
    Component::Reflect(fields);
    float mass = m_mass;
    float drag = m_drag;
    float angularDrag = m_angularDrag;
    bool useGravity = m_useGravity;
    bool kinematic = m_isKinematic;
    int32_t constraints = m_constraints;
    CollisionDetectionMode mode = m_collisionDetectionMode;
    fields.Field("m_mass", mass);
    fields.Field("m_drag", drag);
    fields.Field("m_angularDrag", angularDrag);
    fields.Field("m_useGravity", useGravity);
    fields.Field("m_isKinematic", kinematic);
    fields.Field("m_constraints", constraints);
    fields.Field("m_collisionDetectionMode", mode);
    if (!fields.IsReading())
        return;
    // Loaded values pass the same checks as values set by code: a mass of -1 is logged and the
    // present mass stays.
    SetMass(mass);
    SetDrag(drag);
    SetAngularDrag(angularDrag);
    SetUseGravity(useGravity);
    SetIsKinematic(kinematic);
    SetConstraints(static_cast<RigidbodyConstraints>(constraints));
    SetDetectionMode(mode);
}

std::string Rigidbody::Describe() const
{
    // Error messages can be built before the component has an object; the name is then '?'.
    return "Rigidbody on '" + (GetGameObject() ? GetGameObject()->Name() : std::string("?")) + "'";
}

// Returns true when the caller must stop. The error has been logged by then.
bool Rigidbody::Refuse(const Vector3& value, const char* what) const
{
    if (IsFinite(value))
        return false;
    Log::Error(Describe() + ": " + what + " was given a non-finite value; it was refused");
    return true;
}

void Rigidbody::OnEnable()
{
    PhysicsWorld::Get().AddBody(*this);
}

void Rigidbody::OnDisable()
{
    PhysicsWorld::Get().RemoveBody(*this);
}

void Rigidbody::OnDestroy()
{
    // Skips a body that has already left the world.
    if (m_inWorld)
        PhysicsWorld::Get().RemoveBody(*this);
}

// ---------------------------------------------------------------------------------------------
// Properties

void Rigidbody::SetMass(float mass)
{
    // NaN <= 0 is false, so the finite test is needed too. Zero is refused because Bullet takes a
    // mass of 0 to mean a static body.
    if (!std::isfinite(mass) || mass <= 0.0f)
    {
        Log::Error(Describe() + ": m_mass must be above 0, not " + std::to_string(mass) + "; it was kept");
        return;
    }
    m_mass = mass;
    PhysicsWorld::Get().ConfigureBody(*this);
}

void Rigidbody::SetDrag(float drag)
{
    // Unlike mass, 0 is allowed here: it means no drag.
    if (!std::isfinite(drag) || drag < 0.0f)
    {
        Log::Error(Describe() + ": m_drag must be 0 or more, not " + std::to_string(drag) + "; it was kept");
        return;
    }
    m_drag = drag;
    PhysicsWorld::Get().ConfigureBody(*this);
}

void Rigidbody::SetAngularDrag(float drag)
{
    if (!std::isfinite(drag) || drag < 0.0f)
    {
        Log::Error(Describe() + ": m_angularDrag must be 0 or more, not " + std::to_string(drag) +
                   "; it was kept");
        return;
    }
    m_angularDrag = drag;
    PhysicsWorld::Get().ConfigureBody(*this);
}

void Rigidbody::SetUseGravity(bool useGravity)
{
    if (useGravity == m_useGravity)
        return;
    m_useGravity = useGravity;
    PhysicsWorld::Get().ConfigureBody(*this);
}

// The only setting that goes through RefreshBodyKind; the others use ConfigureBody.
void Rigidbody::SetIsKinematic(bool kinematic)
{
    if (kinematic == m_isKinematic)
        return;
    m_isKinematic = kinematic;
    PhysicsWorld::Get().RefreshBodyKind(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints)
{
    const int32_t value = static_cast<int32_t>(constraints);
    // One bit outside the mask refuses the whole value; it is not trimmed to the valid bits.
    if (value & ~static_cast<int32_t>(RigidbodyConstraints::FREEZE_ALL))
    {
        Log::Error(Describe() + ": m_constraints " + std::to_string(value) +
                   " has bits that are no axis; it was kept");
        return;
    }
    m_constraints = value;
    PhysicsWorld::Get().ConfigureBody(*this);
}

void Rigidbody::SetDetectionMode(CollisionDetectionMode mode)
{
    // Reflect can bring in a number that matches no enumerator, so the mode is compared with both
    // known ones.
    if (mode != CollisionDetectionMode::DISCRETE && mode != CollisionDetectionMode::CONTINUOUS)
    {
        Log::Error(Describe() + ": m_collisionDetectionMode " + std::to_string(static_cast<int32_t>(mode)) +
                   " is unknown; it was kept");
        return;
    }
    m_collisionDetectionMode = mode;
    PhysicsWorld::Get().ConfigureBody(*this);
}

// ---------------------------------------------------------------------------------------------
// State

Vector3 Rigidbody::Velocity() const
{
    return m_inWorld ? FromBullet(m_body->getLinearVelocity()) : m_velocity;
}

void Rigidbody::SetVelocity(const Vector3& velocity)
{
    if (Refuse(velocity, "SetVelocity"))
        return;
    if (!m_inWorld)
    {
        m_velocity = velocity;
        return;
    }
    // Frozen axes stay still: Bullet integrates a set velocity as it is.
    m_body->setLinearVelocity(ToBullet(velocity) * m_body->getLinearFactor());
    // Bullet does not move a sleeping body, so without this the new velocity would have no effect.
    m_body->activate();
}

Vector3 Rigidbody::AngularVelocity() const
{
    return m_inWorld ? FromBullet(m_body->getAngularVelocity()) : m_angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& radiansPerSecond)
{
    if (Refuse(radiansPerSecond, "SetAngularVelocity"))
        return;
    if (!m_inWorld)
    {
        m_angularVelocity = radiansPerSecond;
        return;
    }
    // The factor is 0 on a frozen axis: with (0, 1, 0), a given (2, 3, 4) becomes (0, 3, 0).
    m_body->setAngularVelocity(ToBullet(radiansPerSecond) * m_body->getAngularFactor());
    m_body->activate();
}

Vector3 Rigidbody::Position() const
{
    // In the world this is Bullet's pose, so a change to the Transform shows here only after the
    // next sync.
    return m_inWorld ? FromBullet(m_body->getWorldTransform().getOrigin()) : GetTransform()->Position();
}

Quaternion Rigidbody::Rotation() const
{
    return m_inWorld ? FromBullet(m_body->getWorldTransform().getRotation()) : GetTransform()->Rotation();
}

// ---------------------------------------------------------------------------------------------
// Forces

void Rigidbody::ApplyCentral(const Vector3& force, ForceMode mode)
{
    // Callers must have checked m_inWorld and m_isKinematic; m_body is used unchecked.
    const btVector3 f = ToBullet(force);
    switch (mode)
    {
    // Forces add up in Bullet until the step uses them, while impulses change the velocity at
    // once.
    case ForceMode::FORCE:
        m_body->applyCentralForce(f);
        break;
    case ForceMode::ACCELERATION:
        // Bullet divides by the mass, so multiplying first cancels it: at mass 2, an acceleration
        // of 3 becomes a force of 6 and comes out as 3.
        m_body->applyCentralForce(f * m_mass);
        break;
    case ForceMode::IMPULSE:
        m_body->applyCentralImpulse(f);
        break;
    case ForceMode::VELOCITY_CHANGE:
        m_body->applyCentralImpulse(f * m_mass);
        break;
    }
    m_body->activate();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode)
{
    // Refuse is tested first, so a non-finite force is logged even when the body could not have
    // taken it.
    if (Refuse(force, "AddForce") || !m_inWorld || m_isKinematic)
        return;
    ApplyCentral(force, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode)
{
    if (Refuse(force, "AddForceAtPosition") || Refuse(position, "AddForceAtPosition") || !m_inWorld ||
        m_isKinematic)
        return;
    const btVector3 f = ToBullet(force);
    // Bullet wants the point relative to the centre of mass. An arm of (1, 0, 0) with a force of
    // (0, 2, 0) gives a torque of (0, 0, 2).
    const btVector3 arm = ToBullet(position) - m_body->getCenterOfMassPosition();
    switch (mode)
    {
    case ForceMode::FORCE:
        m_body->applyForce(f, arm);
        break;
    case ForceMode::ACCELERATION:
        m_body->applyForce(f * m_mass, arm);
        break;
    case ForceMode::IMPULSE:
        m_body->applyImpulse(f, arm);
        break;
    case ForceMode::VELOCITY_CHANGE:
        m_body->applyImpulse(f * m_mass, arm);
        break;
    }
    m_body->activate();
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode)
{
    if (Refuse(torque, "AddTorque") || !m_inWorld || m_isKinematic)
        return;
    const btVector3 t = ToBullet(torque);
    switch (mode)
    {
    // For this mode and IMPULSE Bullet applies the inertia, so the same torque turns a bulky body
    // less.
    case ForceMode::FORCE:
        m_body->applyTorque(t);
        break;
    case ForceMode::IMPULSE:
        m_body->applyTorqueImpulse(t);
        break;
    // Setting the velocity leaves the inertia out, and the angular factor must then be applied by
    // hand. An acceleration of 10 over a step of 0.02 s adds 0.2 radians per second.
    case ForceMode::ACCELERATION:
        // An angular acceleration over one step is a change of angular velocity of a * dt.
        m_body->setAngularVelocity(m_body->getAngularVelocity() +
                                   t * Time::FixedDeltaTime() * m_body->getAngularFactor());
        break;
    case ForceMode::VELOCITY_CHANGE:
        m_body->setAngularVelocity(m_body->getAngularVelocity() + t * m_body->getAngularFactor());
        break;
    }
    m_body->activate();
}

void Rigidbody::AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier,
                                  ForceMode mode)
{
    if (!m_inWorld || m_isKinematic)
        return;
    const Vector3 push = ExplosionForce::Compute(force, centre, radius, upwardsModifier, WorldCenterOfMass());
    // ApplyCentral wakes the body, so a zero push is dropped to let a sleeping one sleep on.
    if (push != Vector3{})
        ApplyCentral(push, mode);
}

void Rigidbody::MovePosition(const Vector3& position)
{
    if (Refuse(position, "MovePosition") || !m_inWorld)
        return;
    // A second call before the step replaces the first. Position and rotation have their own
    // flags, so either can be moved alone.
    m_movePosition = position;
    m_hasMovePosition = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation)
{
    if (!IsFinite(rotation))
    {
        Log::Error(Describe() + ": MoveRotation was given a non-finite value; it was refused");
        return;
    }
    if (!m_inWorld)
        return;
    // Accepts a quaternion of another length: (2, 0, 0, 0) is kept as (1, 0, 0, 0).
    m_moveRotation = Quat::Normalize(rotation);
    m_hasMoveRotation = true;
}

void Rigidbody::Sleep()
{
    if (!m_inWorld || m_isKinematic)
        return;
    // Velocities left in place would carry the body on when it next wakes.
    m_body->setLinearVelocity(btVector3(0, 0, 0));
    m_body->setAngularVelocity(btVector3(0, 0, 0));
    // The forced call sets the state even where Bullet's plain setter would ignore it, as on a
    // body with deactivation disabled.
    m_body->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp()
{
    // Also resets Bullet's sleep timer, so the body does not doze off again at once.
    if (m_inWorld && !m_isKinematic)
        m_body->activate(true);
}

bool Rigidbody::IsSleeping() const
{
    // A body that merely wants to sleep still counts as awake, and one out of the world is never
    // asleep.
    return m_inWorld && m_body->getActivationState() == ISLAND_SLEEPING;
}

} // namespace Engine
