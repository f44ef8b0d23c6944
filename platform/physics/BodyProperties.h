#pragma once
// Gives a body's Bullet twin what its component says: mass and inertia or the kinematic flag,
// gravity, frozen axes, sleeping thresholds, damping from drag, and continuous detection.

#include "platform/core/MathTypes.h"

class btRigidBody;

namespace Engine
{

class Rigidbody;

class BodyProperties
{
public:
    // `dampingStep` is the step length to turn drag into damping for; 0 before the first step
    // (the fixed delta time is used then).
    static void Apply(Rigidbody& body, const Vector3& gravity, float dampingStep);
    static void ApplyDamping(Rigidbody& body, float dampingStep);

private:
    static void ApplyMass(const Rigidbody& body, btRigidBody& rigid);
    static void ApplyGravity(const Rigidbody& body, btRigidBody& rigid, const Vector3& gravity);
    static void ApplyConstraints(const Rigidbody& body, btRigidBody& rigid);
    static void ApplyContinuousDetection(const Rigidbody& body, btRigidBody& rigid);
};

} // namespace Engine
