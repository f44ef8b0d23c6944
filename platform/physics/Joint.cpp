#include "platform/physics/Joint.h"

#include "platform/physics/BulletConvert.h"
#include "platform/core/FiniteCheck.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace Engine
{

namespace
{
// Normalising a shorter vector gives zero: such an axis names no direction.
constexpr float MIN_AXIS_LENGTH = 1e-5f;

bool IsUnbreakable(float force)
{
    return std::isinf(force) && force > 0.0f;
}
} // namespace

Joint::Joint()
{
    PhysicsWorld::Get().NoteJointMade();
}

Joint::~Joint()
{
    PhysicsWorld::Get().NoteJointGone();
    // Teardown always runs OnDisable first; this only keeps a constraint from outliving its
    // joint in Bullet's world if that ever changes.
    if (m_state != State::NONE)
        PhysicsWorld::Get().RemoveJoint(*this);
}

void Joint::Reflect(Fields& fields)
{
    Behaviour::Reflect(fields);
    Ref<Rigidbody> connected = m_connectedBody;
    Vector3 anchor = m_anchor;
    Vector3 axis = m_axis;
    bool enableCollision = m_enableCollision;
    float breakForce = m_breakForce;
    fields.Field("m_connectedBody", connected);
    fields.Field("m_anchor", anchor);
    fields.Field("m_axis", axis);
    fields.Field("m_enableCollision", enableCollision);
    // JSON has no infinity: an unbreakable joint leaves the field out, and reading keeps it.
    if (fields.IsReading() || !IsUnbreakable(breakForce))
        fields.Field("m_breakForce", breakForce);
    if (!fields.IsReading())
        return;
    // Kept as given: the data is checked, and refused as a whole, when the joint is enabled.
    m_connectedBody = connected;
    m_anchor = anchor;
    m_axis = axis;
    m_enableCollision = enableCollision;
    m_breakForce = breakForce;
    FrameChanged();
}

std::string Joint::Describe() const
{
    return std::string(KindName()) + " on '" + (GetGameObject() ? GetGameObject()->Name() : "?") + "'";
}

Rigidbody* Joint::ConnectedBody() const
{
    return m_connectedBody.Get();
}

void Joint::SetConnectedBody(Rigidbody* body)
{
    m_connectedBody = body;
    FrameChanged();
}

void Joint::SetAnchor(const Vector3& anchor)
{
    m_anchor = anchor;
    FrameChanged();
}

void Joint::SetAxis(const Vector3& axis)
{
    m_axis = axis;
    FrameChanged();
}

void Joint::SetEnableCollision(bool enable)
{
    if (enable == m_enableCollision)
        return;
    m_enableCollision = enable;
    LimitsChanged();
}

void Joint::SetBreakForce(float force)
{
    m_breakForce = force;
    LimitsChanged();
}

void Joint::OnEnable()
{
    PhysicsWorld::Get().AddJoint(*this);
}

void Joint::OnDisable()
{
    PhysicsWorld::Get().RemoveJoint(*this);
}

void Joint::OnDestroy()
{
    if (m_state != State::NONE)
        PhysicsWorld::Get().RemoveJoint(*this);
}

std::string Joint::Problem(const Rigidbody* body) const
{
    if (!body)
        return "there is no Rigidbody on its object";
    if (m_connectedBody.Get() == body)
        return "m_connectedBody is the joint's own Rigidbody";
    if (!IsFinite(m_anchor))
        return "m_anchor is not finite";
    if (!IsFinite(m_axis))
        return "m_axis is not finite";
    if (glm::length(m_axis) < MIN_AXIS_LENGTH)
        return "m_axis is zero";
    if (!(m_breakForce > 0.0f))
        return "m_breakForce must be above 0, not " + std::to_string(m_breakForce);
    return LimitProblem();
}

void Joint::AdjustConnectedFrame(btTransform&) const {}

std::string Joint::AngleProblem(const char* name, float degrees, float low, float high)
{
    if (degrees >= low && degrees <= high)
        return {};
    return std::string(name) + " must be between " + std::to_string(static_cast<int>(low)) + " and " +
           std::to_string(static_cast<int>(high)) + " degrees, not " + std::to_string(degrees);
}

Vector3 Joint::SquareTo(const Vector3& v, const Vector3& axis)
{
    // Nearer to parallel than this (the sine of the angle between them) gives no sound frame.
    constexpr float MIN_SINE = 1e-3f;
    const float vLength = glm::length(v);
    if (!std::isfinite(vLength) || vLength < MIN_AXIS_LENGTH)
        return Vector3{};
    const Vector3 unitAxis = glm::normalize(axis);
    const Vector3 square = v - glm::dot(v, unitAxis) * unitAxis;
    const float length = glm::length(square);
    return length < MIN_SINE * vLength ? Vector3{} : square / length;
}

void Joint::LimitsChanged()
{
    if (m_state == State::LINKED && Problem(m_linkedBody).empty())
    {
        // Out and in again: Bullet takes the collision flag only when a constraint is added.
        RemoveFromWorld();
        ApplySettings(m_stepLength);
        AddToWorld();
        return;
    }
    FrameChanged();
}

void Joint::FrameChanged()
{
    if (m_state != State::NONE)
        PhysicsWorld::Get().RefreshJoint(*this);
}

void Joint::Link(btRigidBody& body, btRigidBody& connected, Rigidbody& bodyComponent,
                 Rigidbody* connectedComponent, float stepLength)
{
    using BulletConvert::ToBullet;
    m_linkedBody = &bodyComponent;
    m_linkedConnected = connectedComponent;
    // The body's pose is its Transform's (just copied in), so directions in the Transform's space
    // are directions in the body's; the anchor may be scaled.
    const btTransform& bodyPose = body.getWorldTransform();
    const btVector3 anchor = bodyPose.invXform(ToBullet(GetTransform()->TransformPoint(m_anchor)));
    m_restInBody = btTransform(FrameBasis(), anchor);
    m_restInConnected = connected.getWorldTransform().inverseTimes(bodyPose * m_restInBody);

    const Ref<Rigidbody> builtBody(&bodyComponent);
    const Ref<Rigidbody> builtConnected(connectedComponent);
    if (!m_constraint || m_builtBody != builtBody || m_builtConnected != builtConnected)
    {
        m_constraint = Build(body, connected, m_restInBody, m_restInConnected);
        m_builtBody = builtBody;
        m_builtConnected = builtConnected;
    }
    ApplySettings(stepLength);
    AddToWorld();
}

void Joint::ApplySettings(float stepLength)
{
    m_stepLength = stepLength;
    btTransform inConnected = m_restInConnected;
    AdjustConnectedFrame(inConnected);
    SetFrames(*m_constraint, m_restInBody, inConnected);
    ApplyLimits(*m_constraint);
    // Bullet breaks a constraint on the impulse of one step.
    m_constraint->setBreakingImpulseThreshold(IsUnbreakable(m_breakForce) ? SIMD_INFINITY
                                                                          : m_breakForce * stepLength);
    m_constraint->setEnabled(true);
}

void Joint::AddToWorld()
{
    // Held to the world, there is no other body to keep apart (and Bullet's shared fixed body
    // would collect the lists of every such joint).
    const bool keepApart = !m_enableCollision && m_linkedConnected;
    PhysicsWorld::Get().BulletWorld()->addConstraint(m_constraint.get(), keepApart);
}

void Joint::RemoveFromWorld()
{
    PhysicsWorld::Get().BulletWorld()->removeConstraint(m_constraint.get());
}

} // namespace Engine
