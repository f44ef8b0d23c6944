#pragma once
// A ball-and-socket joint with limits, for limbs of ragdolls: the body turns about `m_anchor`
// in any direction, but its twist about `m_axis` stays between `m_lowTwistLimit` and
// `m_highTwistLimit`, and its swing away from the connected body's axis stays within
// `m_swing1Limit` about `m_swingAxis` and `m_swing2Limit` about the axis square to both (an
// elliptical cone). Degrees: twist limits within -180..180 with low <= high, swing limits
// within 0..180. `m_swingAxis` must not be parallel to `m_axis`.
//
// Bullet's cone keeps equal (or near) swing limits closely; the narrow side of a much flatter
// cone gives way some under load.

#include "platform/physics/Joint.h"

namespace Engine
{

class CharacterJoint : public Joint
{
public:
    void Reflect(Fields& fields) override;

    const Vector3& SwingAxis() const { return m_swingAxis; }
    void SetSwingAxis(const Vector3& axis);
    float LowTwistLimit() const { return m_lowTwistLimit; }
    void SetLowTwistLimit(float degrees);
    float HighTwistLimit() const { return m_highTwistLimit; }
    void SetHighTwistLimit(float degrees);
    float Swing1Limit() const { return m_swing1Limit; }
    void SetSwing1Limit(float degrees);
    float Swing2Limit() const { return m_swing2Limit; }
    void SetSwing2Limit(float degrees);

protected:
    const char* KindName() const override { return "CharacterJoint"; }
    std::string LimitProblem() const override;
    btMatrix3x3 FrameBasis() const override;
    void AdjustConnectedFrame(btTransform& frame) const override;
    std::unique_ptr<btTypedConstraint> Build(btRigidBody& body, btRigidBody& connected,
                                             const btTransform& inBody,
                                             const btTransform& inConnected) const override;
    void SetFrames(btTypedConstraint& constraint, const btTransform& inBody,
                   const btTransform& inConnected) const override;
    void ApplyLimits(btTypedConstraint& constraint) const override;

private:
    Vector3 m_swingAxis{0.0f, 1.0f, 0.0f};
    float m_lowTwistLimit = -20.0f;
    float m_highTwistLimit = 70.0f;
    float m_swing1Limit = 40.0f;
    float m_swing2Limit = 40.0f;
};

} // namespace Engine
