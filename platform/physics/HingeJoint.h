#pragma once
// A joint that lets its body turn about one axis (`m_axis`, through `m_anchor`) relative to the
// connected body, or to the world: a door, an elbow, a pendulum. With `m_useLimits` the angle
// stays between `m_limits.min` and `m_limits.max` (degrees, each within -180..180, min <= max).

#include "platform/physics/Joint.h"
#include "platform/physics/JointLimits.h"

namespace Engine
{

class HingeJoint : public Joint
{
public:
    void Reflect(Fields& fields) override;

    bool UseLimits() const { return m_useLimits; }
    void SetUseLimits(bool useLimits);
    const JointLimits& Limits() const { return m_limits; }
    void SetLimits(const JointLimits& limits);

    // The body's turn about the axis from the rest pose, in degrees (-180..180); 0 while the
    // joint is not linked.
    float Angle() const;

protected:
    const char* KindName() const override { return "HingeJoint"; }
    std::string LimitProblem() const override;
    btMatrix3x3 FrameBasis() const override;
    std::unique_ptr<btTypedConstraint> Build(btRigidBody& body, btRigidBody& connected,
                                             const btTransform& inBody,
                                             const btTransform& inConnected) const override;
    void SetFrames(btTypedConstraint& constraint, const btTransform& inBody,
                   const btTransform& inConnected) const override;
    void ApplyLimits(btTypedConstraint& constraint) const override;

private:
    JointLimits m_limits;
    bool m_useLimits = false;
};

} // namespace Engine
