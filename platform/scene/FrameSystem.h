#pragma once
// An engine subsystem that takes part in the frame (physics, input, tweens, animation, camera
// rig, rendering, scene loading). The world calls each registered system at its steps, in the
// order of the steps below and, within a step, by priority then registration order. A world
// reset forgets every system (they are not owned); their owners register them again.

namespace Engine
{

class FrameSystem
{
public:
    virtual ~FrameSystem() = default;

    virtual void BeginFrame() {}                  // 1: after time; results of background work arrive
    virtual void ProcessSceneRequests() {}    // 2: requested unloads, then additive loads
    virtual void PhysicsStep(float /*dt*/) {} // 3: after FixedUpdate and fixed-step routines
    virtual void ProcessInput() {}            // 4: platform events, pointers, keys, UI events
    virtual void StepNavigation() {}              // 7: after routines (agents move)
    virtual void StepTweens() {}              // 8
    virtual void EvaluateAnimation() {}       // 9
    virtual void LateStep() {}                // 10: after LateUpdate (the camera rig)
    virtual void Render() {}                  // 11
};

} // namespace Engine
