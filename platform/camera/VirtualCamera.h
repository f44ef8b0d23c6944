#pragma once
// A virtual camera: a camera position and aim worked out from targets, which the brain on the
// real camera shows when this camera has the highest priority among the live ones.
//
// Each frame (in the camera rig's late step) a live camera
//   - moves to the Follow target's position plus the follow offset (in world axes, or turned
//     with the target), each world axis lagging behind by its own damping time;
//   - turns to look at the LookAt target's position plus the look-at offset (in world axes),
//     lagging by the aim damping time, or keeps its own rotation when there is no LookAt target;
//   - writes that pose to its own transform, so the transform always shows where it films from.
// Damping is exponential and frame-rate independent: after `damping` seconds the remaining lag
// is 1% of what it was; 0 follows exactly. A camera that has just become live starts on its
// targets without damping.

#include "platform/camera/CameraLens.h"
#include "platform/camera/CameraPose.h"
#include "platform/core/MathTypes.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <cstdint>

namespace Engine
{

enum class FollowOffsetSpace : int32_t
{
    WORLD = 0,  // the offset is in world axes
    TARGET = 1, // the offset turns with the Follow target's rotation (its scale is ignored)
};

class VirtualCamera : public Behaviour
{
public:
    static constexpr int32_t DEFAULT_PRIORITY = 10;
    // Share of the lag left after one damping time.
    static constexpr float DAMPING_RESIDUAL = 0.01f;

    void Reflect(Fields& fields) override;

    Transform* Follow() const { return m_follow.Get(); }
    void SetFollow(Transform* target) { m_follow = target; }
    Transform* LookAt() const { return m_lookAt.Get(); }
    void SetLookAt(Transform* target) { m_lookAt = target; }

    const Vector3& FollowOffset() const { return m_followOffset; }
    void SetFollowOffset(const Vector3& offset) { m_followOffset = offset; }
    FollowOffsetSpace OffsetSpace() const { return m_followOffsetSpace; }
    void SetOffsetSpace(FollowOffsetSpace space) { m_followOffsetSpace = space; }
    // Where the camera aims relative to the LookAt target, so that a followed unit can sit low in
    // the picture with the way ahead above it.
    const Vector3& LookAtOffset() const { return m_lookAtOffset; }
    void SetLookAtOffset(const Vector3& offset) { m_lookAtOffset = offset; }

    // Seconds per world axis; negative or non-finite values count as 0.
    const Vector3& PositionDamping() const { return m_positionDamping; }
    void SetPositionDamping(const Vector3& seconds);
    float AimDamping() const { return m_aimDamping; }
    void SetAimDamping(float seconds);

    // The lens may be changed in place (lens animations write its field of view every frame);
    // the brain uses it limited to usable values.
    CameraLens& Lens() { return m_lens; }
    const CameraLens& Lens() const { return m_lens; }
    void SetLens(const CameraLens& lens) { m_lens = lens; }

    int32_t Priority() const { return m_priority; }
    // A change of priority also makes this camera the most recently raised one, which wins
    // ties with cameras of the same priority.
    void SetPriority(int32_t priority);
    // Wins ties with the other cameras of its priority without changing it.
    void Prioritize();
    // Grows each time the camera becomes live or is raised; the larger one wins a tie.
    uint64_t ActivationOrder() const { return m_activationOrder; }

    // The pose of the last rig step (the transform's pose when the camera has not been
    // stepped yet).
    CameraPose State() const;

    // The next step places the camera on its targets without damping (after a teleport).
    void SnapToTargets() { m_snapPending = true; }

    // Called by the camera rig once per frame while the camera is live.
    void UpdateState(float deltaTime);

    // Remaining share of a lag after deltaTime seconds with the given damping time.
    static float DampingFactor(float deltaTime, float dampingSeconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 DesiredPosition(const Transform& follow) const;
    void WarnNonFinite();

    static inline uint64_t s_activationCounter = 0;

    Ref<Transform> m_follow;
    Ref<Transform> m_lookAt;
    Vector3 m_followOffset{0.0f};
    FollowOffsetSpace m_followOffsetSpace = FollowOffsetSpace::WORLD;
    Vector3 m_lookAtOffset{0.0f};
    Vector3 m_positionDamping{0.0f};
    float m_aimDamping = 0.0f;
    CameraLens m_lens;
    int32_t m_priority = DEFAULT_PRIORITY;

    uint64_t m_activationOrder = 0;
    bool m_snapPending = true;
    bool m_warnedNonFinite = false;
};

} // namespace Engine

template <> struct Engine::EnumNames<Engine::FollowOffsetSpace>
{
    static EnumTable Table()
    {
        static const EnumEntry ENTRIES[] = {{"WORLD", 0}, {"TARGET", 1}};
        return EnumTable{ENTRIES, 2};
    }
};
