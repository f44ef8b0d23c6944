/*
 * Supplies the hinge-specific parts of a joint on top of Bullet's btHingeConstraint: the frame,
 * the construction, the limits and the angle reading. The base class decides when these are
 * called. Limits are kept in degrees and become radians only when handed to Bullet. Each change to
 * them ends in LimitsChanged, which updates a linked joint in place if its data is sound and
 * otherwise has it refreshed.
 */
#include "platform/physics/HingeJoint.h"

#include "platform/physics/BulletConvert.h"
#include "platform/scene/Fields.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace Engine
{

namespace
{
// Bullet measures the hinge the other way round: its angle is the connected body's turn
// relative to the joint's body.
constexpr float BULLET_ANGLE_SIGN = 1.0f;
} // namespace

void HingeJoint::Reflect(Fields& fields)
{
    Joint::Reflect(fields);
    // Fields work on copies, so writing leaves the members alone and reading stores both values
    // before the single LimitsChanged call.
    bool useLimits = m_useLimits;
    JointLimits limits = m_limits;
    fields.Field("m_useLimits", useLimits);
    fields.Field("m_limits", limits);
    if (!fields.IsReading())
        return;
    m_useLimits = useLimits;
    m_limits = limits;
    LimitsChanged();
}

void HingeJoint::SetUseLimits(bool useLimits)
{
    m_useLimits = useLimits;
    LimitsChanged();
}

void HingeJoint::SetLimits(const JointLimits& limits)
{
    m_limits = limits;
    LimitsChanged();
}

float HingeJoint::Angle() const
{
    // Constraint() is null unless the joint is linked, which gives the angle of 0.
    auto* hinge = static_cast<btHingeConstraint*>(Constraint());
    return hinge ? BULLET_ANGLE_SIGN * glm::degrees(static_cast<float>(hinge->getHingeAngle())) : 0.0f;
}

std::string HingeJoint::LimitProblem() const
{
    // Checked even with limits switched off. The range and order checks below apply only when they
    // are in use, and the first problem found is the one reported.
    if (!std::isfinite(m_limits.min) || !std::isfinite(m_limits.max))
        return "m_limits are not finite";
    if (!m_useLimits)
        return {};
    std::string problem = AngleProblem("m_limits.min", m_limits.min, -180.0f, 180.0f);
    if (problem.empty())
        problem = AngleProblem("m_limits.max", m_limits.max, -180.0f, 180.0f);
    if (problem.empty() && m_limits.min > m_limits.max)
        problem = "m_limits.min is above m_limits.max";
    return problem;
}

// Bullet's hinge turns about the frame's third axis.
btMatrix3x3 HingeJoint::FrameBasis() const
{
    const btVector3 axis = BulletConvert::ToBullet(glm::normalize(Axis()));
    btVector3 first;
    btVector3 second;
    btPlaneSpace1(axis, first, second);
    // The constructor takes rows, so this order makes the three vectors the columns. Axis (1, 0,
    // 0) gives first (0, 1, 0) and second (0, 0, 1), a right-handed set.
    return btMatrix3x3(first.x(), second.x(), axis.x(), first.y(), second.y(), axis.y(), first.z(),
                       second.z(), axis.z());
}

std::unique_ptr<btTypedConstraint> HingeJoint::Build(btRigidBody& body, btRigidBody& connected,
                                                     const btTransform& inBody,
                                                     const btTransform& inConnected) const
{
    return std::make_unique<btHingeConstraint>(body, connected, inBody, inConnected);
}

void HingeJoint::SetFrames(btTypedConstraint& constraint, const btTransform& inBody,
                           const btTransform& inConnected) const
{
    static_cast<btHingeConstraint&>(constraint).setFrames(inBody, inConnected);
}

void HingeJoint::ApplyLimits(btTypedConstraint& constraint) const
{
    auto& hinge = static_cast<btHingeConstraint&>(constraint);
    if (!m_useLimits)
    {
        hinge.setLimit(1.0f, -1.0f); // a lower limit above the upper one: free
        return;
    }
    const float a = BULLET_ANGLE_SIGN * glm::radians(m_limits.min);
    const float b = BULLET_ANGLE_SIGN * glm::radians(m_limits.max);
    // Sorting the two keeps the lower limit first whichever sign the constant has; a reversed pair
    // would free the hinge. Limits of -30 and 90 go in as about -0.524 and 1.571.
    hinge.setLimit(std::min(a, b), std::max(a, b));
}

} // namespace Engine
