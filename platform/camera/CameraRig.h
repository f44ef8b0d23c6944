#pragma once
// The camera rig's frame system: it knows the live virtual cameras, brains and target groups
// and the camera shakes in flight, and runs them in the late step, after every LateUpdate:
//   1 target groups move to their centres (so cameras aimed at them see this frame's centre);
//   2 virtual cameras move to their targets;
//   3 brains pick, blend and show their cameras (listeners add the shakes);
//   4 shakes age, and the finished ones are dropped.
// It joins the world the first time a camera component becomes live, and a world reset empties
// it. Main thread only.

#include "platform/camera/CameraImpulse.h"
#include "platform/core/RandomGenerator.h"
#include "platform/scene/FrameSystem.h"

#include <cstdint>
#include <vector>

namespace Engine
{

class CameraBrain;
class CameraTargetGroup;
class VirtualCamera;

class CameraRig final : public FrameSystem
{
public:
    // Late in its step: other systems' late work (which may move targets) comes first.
    static constexpr int SYSTEM_PRIORITY = 1000;
    // Shakes beyond this many at once replace the oldest.
    static constexpr size_t MAX_IMPULSES = 64;
    // The shake phases come from a stream of their own, so that shaking the camera never
    // changes the game's shared random numbers. It restarts from this seed at a world reset.
    static constexpr uint32_t IMPULSE_SEED = 0xCA3E7A01u;

    static CameraRig& Get();

    void AddCamera(VirtualCamera* camera);
    void RemoveCamera(VirtualCamera* camera);
    void AddBrain(CameraBrain* brain);
    void RemoveBrain(CameraBrain* brain);
    void AddTargetGroup(CameraTargetGroup* group);
    void RemoveTargetGroup(CameraTargetGroup* group);

    // Live virtual cameras, in the order they became live.
    const std::vector<VirtualCamera*>& Cameras() const { return m_cameras; }
    // The live camera of highest priority; on a tie the most recently raised. Null if none.
    VirtualCamera* HighestPriorityCamera() const;

    // Starts a shake; its phases are drawn here.
    void AddImpulse(CameraImpulse impulse);
    const std::vector<CameraImpulse>& Impulses() const { return m_impulses; }
    Vector3 ImpulseOffsetAt(const Vector3& position) const;

    // The step virtual cameras and shakes advance by this frame.
    float CameraDeltaTime() const;

    void LateStep() override;

private:
    CameraRig();
    void EnsureRegistered();
    void OnWorldReset();
    void AgeImpulses(float deltaTime);

    std::vector<VirtualCamera*> m_cameras;
    std::vector<CameraBrain*> m_brains;
    std::vector<CameraTargetGroup*> m_groups;
    std::vector<CameraImpulse> m_impulses;
    RandomGenerator m_impulseRandom{IMPULSE_SEED};
    bool m_registered = false;
};

} // namespace Engine
