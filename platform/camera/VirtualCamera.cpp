/*
 * Moves a camera's own transform towards a followed target and turns it towards a looked-at one,
 * with separate damping for each. The transform is also the damping state: each update starts from
 * the pose it holds, so moving it from elsewhere shifts the start of the next step. State packages
 * that pose with the lens. Enabling the camera lists it in the rig, gives it a new activation
 * order and makes its next update snap.
 */
#include "platform/camera/VirtualCamera.h"

#include "platform/camera/CameraRig.h"
#include "platform/core/FiniteCheck.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/scene/GameObject.h"

#include <cmath>

namespace Engine
{
namespace
{
// Zero means no damping, so negative, NaN and infinite times make the camera follow at once.
float ValidSeconds(float seconds)
{
    return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}
} // namespace

void VirtualCamera::Reflect(Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_follow", m_follow);
    fields.Field("m_lookAt", m_lookAt);
    fields.Field("m_followOffset", m_followOffset);
    fields.Field("m_followOffsetSpace", m_followOffsetSpace);
    fields.Field("m_lookAtOffset", m_lookAtOffset);
    fields.Field("m_positionDamping", m_positionDamping);
    fields.Field("m_aimDamping", m_aimDamping);
    fields.Field("m_lens", m_lens);
    fields.Field("m_priority", m_priority);
    if (fields.IsReading())
    {
        // Reflect stores raw numbers in the fields, so they are passed back through the setters to
        // be limited.
        SetPositionDamping(m_positionDamping);
        SetAimDamping(m_aimDamping);
    }
}

void VirtualCamera::SetPositionDamping(const Vector3& seconds)
{
    m_positionDamping = Vector3(ValidSeconds(seconds.x), ValidSeconds(seconds.y), ValidSeconds(seconds.z));
}

void VirtualCamera::SetAimDamping(float seconds)
{
    m_aimDamping = ValidSeconds(seconds);
}

void VirtualCamera::SetPriority(int32_t priority)
{
    // Setting the same value again must not renew the activation order, or it would win ties
    // afresh.
    if (priority == m_priority)
        return;
    m_priority = priority;
    Prioritize();
}

void VirtualCamera::Prioritize()
{
    m_activationOrder = ++s_activationCounter;
}

CameraPose VirtualCamera::State() const
{
    const Transform* self = GetTransform();
    CameraPose pose;
    pose.position = self->Position();
    pose.rotation = self->Rotation();
    // m_lens may hold unusable numbers; the copy handed out is limited.
    pose.lens = m_lens.Sanitized();
    return pose;
}

// Returns the share of the distance to the target still left after this step: 0 arrives at once, 1
// stays put.
float VirtualCamera::DampingFactor(float deltaTime, float dampingSeconds)
{
    if (!(dampingSeconds > 0.0f) || !std::isfinite(dampingSeconds))
        return 0.0f;
    // With no time passing, a damped camera does not move.
    if (!(deltaTime > 0.0f))
        return 1.0f;
    // The power makes damping independent of frame rate: with a damping time of 1 s, four steps of
    // 0.25 s multiply to DAMPING_RESIDUAL, just as one step of 1 s does.
    return std::pow(DAMPING_RESIDUAL, deltaTime / dampingSeconds);
}

void VirtualCamera::UpdateState(float deltaTime)
{
    Transform* self = GetTransform();
    const Vector3 currentPosition = self->Position();
    const Quaternion currentRotation = self->Rotation();
    // Taken once and cleared, so position and aim both snap in this update and later ones are
    // damped.
    const bool snap = m_snapPending;
    m_snapPending = false;

    Vector3 position = currentPosition;
    if (const Transform* follow = m_follow.Get())
    {
        Vector3 desired = DesiredPosition(*follow);
        if (!IsFinite(desired))
            WarnNonFinite();
        else
            for (int axis = 0; axis < 3; ++axis)
            {
                float lag = snap ? 0.0f : DampingFactor(deltaTime, m_positionDamping[axis]);
                // Moving from 2 towards 10 with a lag of 0.25 gives 10 + (2 - 10) * 0.25 = 8.
                position[axis] = desired[axis] + (currentPosition[axis] - desired[axis]) * lag;
            }
    }

    Quaternion rotation = currentRotation;
    if (const Transform* lookAt = m_lookAt.Get())
    {
        // Measured from the new position, so the aim fits where the camera will stand after this
        // update.
        Vector3 direction = lookAt->Position() + m_lookAtOffset - position;
        if (!IsFinite(direction))
            WarnNonFinite();
        else if (Vec3::Magnitude(direction) > Mathf::EPSILON) // standing on the target: keep the aim
        {
            float lag = snap ? 0.0f : DampingFactor(deltaTime, m_aimDamping);
            // Slerp takes the share to cover, not the share left: a lag of 0.25 turns three
            // quarters of the way.
            rotation = Quat::Slerp(currentRotation, Quat::LookRotation(direction, Vec3::UP), 1.0f - lag);
        }
    }

    // Both parts are written together, and a camera at rest causes no transform write.
    if (position != currentPosition || rotation != currentRotation)
        self->SetPositionAndRotation(position, rotation);
}

Vector3 VirtualCamera::DesiredPosition(const Transform& follow) const
{
    // In TARGET space the offset turns with the target, so a camera set behind it stays behind;
    // otherwise the offset keeps to the world axes.
    if (m_followOffsetSpace == FollowOffsetSpace::TARGET)
        return follow.Position() + follow.Rotation() * m_followOffset;
    return follow.Position() + m_followOffset;
}

void VirtualCamera::WarnNonFinite()
{
    // Once per camera: a broken target would otherwise flood the log every frame.
    if (m_warnedNonFinite)
        return;
    m_warnedNonFinite = true;
    Log::Error("VirtualCamera '" + GetGameObject()->Name() +
               "': a target's position is not finite; the camera holds its pose");
}

void VirtualCamera::OnEnable()
{
    // Without the snap, a camera enabled again would glide in from wherever it was left.
    m_snapPending = true;
    // A new activation order lets the camera enabled last win among equal priorities.
    Prioritize();
    CameraRig::Get().AddCamera(this);
}

void VirtualCamera::OnDisable()
{
    CameraRig::Get().RemoveCamera(this);
}

} // namespace Engine
