#pragma once
// Base of the joints: a constraint between the Rigidbody on the joint's object and
// `m_connectedBody` (another Rigidbody; null holds the body to a fixed point of the world).
//
// `m_anchor` (a point) and `m_axis` (a direction) are in the local space of the joint's
// Transform. The joint's rest pose is the pose of the two bodies when the constraint is made:
// the connected body keeps the anchor where it was then, and the joint's angles count from
// there. A positive angle turns the joint's body about its axis by that much relative to the
// connected body (the direction of a positive rotation about the axis).
//
// The constraint is made at the next physics step once the joint is enabled and both bodies are
// in the world, and it leaves the world at once when either body or the joint is disabled,
// deactivated or destroyed; it comes back (with the rest pose of that moment) when they all
// return. A joint whose body or connected body was destroyed does nothing from then on (until
// it is given another connected body, or enabled again over a new body).
//
// `m_enableCollision` lets the two bodies collide with each other (they pass through each other
// by default). A joint with a finite `m_breakForce` (newtons) breaks when holding its bodies
// together takes more than that force over a step: its constraint leaves the world, IsBroken()
// reads true, and the joint is destroyed at the end of the frame.
//
// The data is checked when the joint is enabled or changed: no Rigidbody on the object, the
// connected body being the joint's own, non-finite values, a zero axis or limits out of range
// are an error naming the object, and the joint does nothing until the data is mended.

#include "platform/core/MathTypes.h"
#include "platform/scene/Behaviour.h"

#include <LinearMath/btTransform.h>

#include <limits>
#include <memory>
#include <string>

class btRigidBody;
class btTypedConstraint;

namespace Engine
{

class Rigidbody;

class Joint : public Behaviour
{
public:
    ~Joint() override;

    void Reflect(Fields& fields) override;

    Rigidbody* ConnectedBody() const;
    void SetConnectedBody(Rigidbody* body);
    const Vector3& Anchor() const { return m_anchor; }
    void SetAnchor(const Vector3& anchor);
    const Vector3& Axis() const { return m_axis; }
    void SetAxis(const Vector3& axis);
    bool EnableCollision() const { return m_enableCollision; }
    void SetEnableCollision(bool enable);
    float BreakForce() const { return m_breakForce; }
    void SetBreakForce(float force); // > 0; infinity (the default) never breaks

    // True while the joint's constraint acts in the physics world.
    bool IsLinked() const { return m_state == State::LINKED; }
    bool IsBroken() const { return m_state == State::BROKEN; }

    // "HingeJoint on 'Arm'", for messages.
    std::string Describe() const;

protected:
    Joint();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    virtual const char* KindName() const = 0;
    // What is wrong with the kind's own data, or empty.
    virtual std::string LimitProblem() const = 0;
    // The joint's axes in the Transform's space, as the columns of the constraint's frame.
    virtual btMatrix3x3 FrameBasis() const = 0;
    // Turns the connected body's frame so that the rest pose sits where the limits need it.
    virtual void AdjustConnectedFrame(btTransform& frame) const;
    virtual std::unique_ptr<btTypedConstraint> Build(btRigidBody& body, btRigidBody& connected,
                                                     const btTransform& inBody,
                                                     const btTransform& inConnected) const = 0;
    virtual void SetFrames(btTypedConstraint& constraint, const btTransform& inBody,
                           const btTransform& inConnected) const = 0;
    virtual void ApplyLimits(btTypedConstraint& constraint) const = 0;

    // A limit (or the collision flag, or the break force) changed: a linked joint takes it at
    // once and keeps its rest pose.
    void LimitsChanged();
    // The anchor, an axis or the connected body changed: the joint is made again.
    void FrameChanged();

    btTypedConstraint* Constraint() const { return IsLinked() ? m_constraint.get() : nullptr; }
    // "m_x must be between low and high degrees, not v", or empty when it is.
    static std::string AngleProblem(const char* name, float degrees, float low, float high);
    // A unit vector along `v`, square to `axis` (m_axis, already checked); zero when there is none.
    static Vector3 SquareTo(const Vector3& v, const Vector3& axis);

private:
    friend class PhysicsWorld;

    enum class State : uint8_t
    {
        NONE,    // not registered (disabled, inactive, destroyed)
        INVALID, // registered, but its data makes no joint
        WAITING, // registered, waiting for both bodies to be in the world
        LINKED,  // its constraint is in the world
        GONE,    // its connected body was destroyed
        BROKEN,  // broken by a force above m_breakForce
    };

    // What is wrong with the joint's data, or empty; `body` is the Rigidbody on its object.
    std::string Problem(const Rigidbody* body) const;
    // Makes (or reuses) the constraint between the bodies at their current poses and adds it.
    void Link(btRigidBody& body, btRigidBody& connected, Rigidbody& bodyComponent,
              Rigidbody* connectedComponent, float stepLength);
    void ApplySettings(float stepLength);
    void AddToWorld();
    void RemoveFromWorld();

    // Authored
    Ref<Rigidbody> m_connectedBody;
    Vector3 m_anchor{};
    Vector3 m_axis{1.0f, 0.0f, 0.0f};
    float m_breakForce = std::numeric_limits<float>::infinity();
    bool m_enableCollision = false;

    // World state
    std::unique_ptr<btTypedConstraint> m_constraint; // kept for reuse while the same bodies come and go
    btTransform m_restInBody;                        // the joint's frame in its body's space
    btTransform m_restInConnected; // the same frame at rest, in the connected body's (or the world's)
    Ref<Rigidbody> m_builtBody;    // the bodies m_constraint was made for
    Ref<Rigidbody> m_builtConnected;
    Ref<Rigidbody> m_body;                  // the body on the joint's object, found when enabled
    Rigidbody* m_linkedBody = nullptr;      // while linked: both are in the world
    Rigidbody* m_linkedConnected = nullptr; // null when held to the world
    size_t m_listIndex = 0;                 // in the world's waiting or linked list
    float m_stepLength = 0.0f;              // the step the break threshold was computed for
    State m_state = State::NONE;
};

} // namespace Engine
