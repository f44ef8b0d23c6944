#pragma once
// A body that the physics step moves: it carries the colliders on its object and below it (down
// to the next Rigidbody) as one shape, and its Transform is written back after every step.
//
// Moving the Transform between steps teleports the body at the next step: no sweep, no
// contacts along the way, and the velocity is kept. A kinematic body is moved only by its
// Transform (a teleport) or by MovePosition/MoveRotation (a move over the next step, which gives
// it a velocity that pushes dynamic bodies). The flag can be switched at any time.
//
// While the object is inactive the body is out of the world; its velocities are kept for when it
// comes back, and velocities set meanwhile take effect then. Forces added while it is out of the
// world, or kinematic, do nothing.
//
// The centre of mass is the Transform's origin. Angular velocities are in radians per second.
// Drag is the fraction of velocity lost per second of a linear decay (v' = v (1 - drag dt)).
//
// CONTINUOUS detection sweeps a body that moves more than half its thinnest size in a step and
// stops it at the first solid surface on the way (the contact follows in the next step); the
// triggers it touches before that are entered even when the step jumps them. Bullet sweeps
// only single convex shapes: a body made of several colliders, or of one collider with a centre
// offset, is tested discretely. Kinematic bodies are never swept.

#include "platform/core/MathTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Component.h"

#include <memory>
#include <vector>

class btRigidBody;
class btCompoundShape;

namespace Engine
{

class Collider;
class Transform;

class Rigidbody : public Component
{
public:
    Rigidbody();
    ~Rigidbody() override;

    void Reflect(Fields& fields) override;

    float Mass() const { return m_mass; }
    void SetMass(float mass); // > 0 and finite; other values are refused with an error
    float Drag() const { return m_drag; }
    void SetDrag(float drag); // >= 0
    float AngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag); // >= 0
    bool UseGravity() const { return m_useGravity; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints Constraints() const { return static_cast<RigidbodyConstraints>(m_constraints); }
    void SetConstraints(RigidbodyConstraints constraints);
    CollisionDetectionMode DetectionMode() const { return m_collisionDetectionMode; }
    void SetDetectionMode(CollisionDetectionMode mode);

    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& radiansPerSecond);
    // The body's pose as the physics world has it (the Transform's until it joins).
    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 WorldCenterOfMass() const { return Position(); }

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::FORCE);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::FORCE);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::FORCE);
    // The push of ExplosionForce::Compute (see there for the formula), applied at the centre of
    // mass with `mode`.
    void AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::FORCE);

    // Moves the body to the pose over the next step (kinematic bodies; a dynamic body is
    // teleported). The Transform follows after the step.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool IsInWorld() const { return m_inWorld; }
    const std::vector<Collider*>& AttachedColliders() const { return m_attached; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class PhysicsLookup;
    friend class BodyShape;
    friend class BodyProperties;
    friend class ContactCollector;

    bool Refuse(const Vector3& value, const char* what) const;
    void ApplyCentral(const Vector3& force, ForceMode mode);
    std::string Describe() const;

    // Authored
    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    int32_t m_constraints = 0;
    CollisionDetectionMode m_collisionDetectionMode = CollisionDetectionMode::DISCRETE;

    // Kept while out of the world
    Vector3 m_velocity{};
    Vector3 m_angularVelocity{};

    // World state, owned here so that a body that comes and goes (pools) is not rebuilt
    std::unique_ptr<btRigidBody> m_body;
    std::unique_ptr<btCompoundShape> m_compound;
    std::vector<Collider*> m_attached; // every collider moving with this body
    std::vector<Collider*> m_parts;    // its solid colliders, in the order of the shape's parts
    Transform* m_transform = nullptr;  // its object's, kept for the per-step loops
    Quaternion m_writtenRotation{0.0f, 0.0f, 0.0f, 0.0f}; // the last rotation the Transform was given
    Vector3 m_preStepVelocity{};
    Vector3 m_movePosition{};
    Quaternion m_moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
    size_t m_listIndex = 0;
    uint32_t m_transformVersion = 0;
    int32_t m_layer = 0;
    bool m_inWorld = false;
    bool m_leaving = false;
    bool m_hasMovePosition = false;
    bool m_hasMoveRotation = false;
    bool m_awakeBeforeStep = false;
    bool m_hasChildParts = false; // some part is on another object (its pose is checked each step)
};

} // namespace Engine
