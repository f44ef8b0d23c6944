/*
 * Maps authored twist and swing limits onto Bullet's cone-twist constraint. Setters and loading
 * store values unchecked and then signal a frame or limits change; a separate check describes the
 * first problem found. The frame basis, the connected frame's turn and the limit spans depend on
 * each other: the basis fixes which axis is twist, and the turn shifts the symmetric twist span to
 * the authored range.
 */
#include "platform/physics/CharacterJoint.h"

#include "platform/physics/BulletConvert.h"
#include "platform/core/FiniteCheck.h"
#include "platform/scene/Fields.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace Engine
{

namespace
{
// Bullet's twist is the connected body's turn relative to the joint's body.
constexpr float BULLET_TWIST_SIGN = 1.0f;
} // namespace

void CharacterJoint::Reflect(Fields& fields)
{
    Joint::Reflect(fields);
    Vector3 swingAxis = m_swingAxis;
    float low = m_lowTwistLimit;
    float high = m_highTwistLimit;
    float swing1 = m_swing1Limit;
    float swing2 = m_swing2Limit;
    fields.Field("m_swingAxis", swingAxis);
    fields.Field("m_lowTwistLimit", low);
    fields.Field("m_highTwistLimit", high);
    fields.Field("m_swing1Limit", swing1);
    fields.Field("m_swing2Limit", swing2);
    if (!fields.IsReading())
        return;
    // Assigned directly rather than through the setters, so the whole set is in place before a
    // single change is signalled.
    m_swingAxis = swingAxis;
    m_lowTwistLimit = low;
    m_highTwistLimit = high;
    m_swing1Limit = swing1;
    m_swing2Limit = swing2;
    FrameChanged();
}

void CharacterJoint::SetSwingAxis(const Vector3& axis)
{
    m_swingAxis = axis;
    FrameChanged();
}

void CharacterJoint::SetLowTwistLimit(float degrees)
{
    m_lowTwistLimit = degrees;
    LimitsChanged();
}

void CharacterJoint::SetHighTwistLimit(float degrees)
{
    m_highTwistLimit = degrees;
    LimitsChanged();
}

void CharacterJoint::SetSwing1Limit(float degrees)
{
    m_swing1Limit = degrees;
    LimitsChanged();
}

void CharacterJoint::SetSwing2Limit(float degrees)
{
    m_swing2Limit = degrees;
    LimitsChanged();
}

// Returns the first problem as text, or an empty string when the settings are usable.
std::string CharacterJoint::LimitProblem() const
{
    if (!IsFinite(m_swingAxis))
        return "m_swingAxis is not finite";
    // The frame basis needs a usable direction square to the twist axis; a zero result here means
    // there is none.
    if (SquareTo(m_swingAxis, Axis()) == Vector3{})
        return "m_swingAxis is zero or parallel to m_axis";
    // Tested before the ordering check below, because a comparison with NaN is false and would let
    // it through.
    if (!std::isfinite(m_lowTwistLimit) || !std::isfinite(m_highTwistLimit) ||
        !std::isfinite(m_swing1Limit) || !std::isfinite(m_swing2Limit))
        return "the limits are not finite";
    std::string problem = AngleProblem("m_lowTwistLimit", m_lowTwistLimit, -180.0f, 180.0f);
    if (problem.empty())
        problem = AngleProblem("m_highTwistLimit", m_highTwistLimit, -180.0f, 180.0f);
    if (problem.empty())
        problem = AngleProblem("m_swing1Limit", m_swing1Limit, 0.0f, 180.0f);
    if (problem.empty())
        problem = AngleProblem("m_swing2Limit", m_swing2Limit, 0.0f, 180.0f);
    if (problem.empty() && m_lowTwistLimit > m_highTwistLimit)
        problem = "m_lowTwistLimit is above m_highTwistLimit";
    return problem;
}

// Bullet's cone twists about the frame's first axis and swings (by its first span) about the
// third.
btMatrix3x3 CharacterJoint::FrameBasis() const
{
    using BulletConvert::ToBullet;
    const btVector3 twist = ToBullet(glm::normalize(Axis()));
    const btVector3 swing1 = ToBullet(SquareTo(m_swingAxis, Axis()));
    // The operand order makes the basis right-handed; swapping it would give a mirrored matrix,
    // not a rotation. Twist X and swing Y give (0, 0, -1) here.
    const btVector3 swing2 = swing1.cross(twist);
    // The constructor takes rows, so the axes end up as columns: twist first, the second swing
    // axis next, and the first swing axis third.
    return btMatrix3x3(twist.x(), swing2.x(), swing1.x(), twist.y(), swing2.y(), swing1.y(), twist.z(),
                       swing2.z(), swing1.z());
}

// Bullet's twist range is symmetric about the rest pose; the connected frame is turned about the
// twist axis by the middle of the authored range, so that the range lands where it was
// authored. Turning about that axis leaves the swing untouched.
void CharacterJoint::AdjustConnectedFrame(btTransform& frame) const
{
    // Limits of -20 and 70 have their middle at 25 degrees; the 45 degree half range set in
    // ApplyLimits then reaches back to -20 and up to 70.
    const float middle = glm::radians(0.5f * (m_lowTwistLimit + m_highTwistLimit));
    const btQuaternion turn(btVector3(1.0f, 0.0f, 0.0f), BULLET_TWIST_SIGN * middle);
    // Multiplying on the right turns the frame about its own first axis, the twist column of the
    // basis, rather than about the connected body's X axis.
    frame.setBasis(frame.getBasis() * btMatrix3x3(turn));
}

std::unique_ptr<btTypedConstraint> CharacterJoint::Build(btRigidBody& body, btRigidBody& connected,
                                                         const btTransform& inBody,
                                                         const btTransform& inConnected) const
{
    // The joint's body is Bullet's body A and the connected one is B; SetFrames must pass its
    // frames in this same order.
    return std::make_unique<btConeTwistConstraint>(body, connected, inBody, inConnected);
}

void CharacterJoint::SetFrames(btTypedConstraint& constraint, const btTransform& inBody,
                               const btTransform& inConnected) const
{
    static_cast<btConeTwistConstraint&>(constraint).setFrames(inBody, inConnected);
}

void CharacterJoint::ApplyLimits(btTypedConstraint& constraint) const
{
    // The cast relies on Build creating this type. The twist argument is half the authored range,
    // so low must not exceed high or the span turns negative.
    static_cast<btConeTwistConstraint&>(constraint)
        .setLimit(glm::radians(m_swing1Limit), glm::radians(m_swing2Limit),
                  glm::radians(0.5f * (m_highTwistLimit - m_lowTwistLimit)));
}

} // namespace Engine
