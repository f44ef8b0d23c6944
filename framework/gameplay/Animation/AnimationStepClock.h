#pragma once
// Counts the frame's animation steps. A Play only shows as the controller's current state
// after the controller's next evaluation, and a restart of the state already playing cannot be
// told from the old play by its name; so the animation player notes the count when it asks for
// a state and accepts the state as entered only once the count has moved on.
//
// It runs at the animation step before the engine's animators, so a request made during that
// step (an object switched on by an animation track) waits for the next step.

#include "platform/scene/FrameSystem.h"

#include <cstdint>

namespace MWGameplay
{

class AnimationStepClock final : public Engine::FrameSystem
{
public:
    static constexpr int PRIORITY = -1; // before the engine's animators (priority 0)

    static AnimationStepClock& Get();

    // Adds itself to the world's systems if it is not there (again after a world reset).
    void EnsureRegistered();
    // Animation steps begun since the process started.
    uint64_t Steps() const { return m_steps; }

    void EvaluateAnimation() override { ++m_steps; }

private:
    AnimationStepClock() = default;

    uint64_t m_steps = 0;
    bool m_registered = false;
    bool m_resetHookAdded = false;
};

} // namespace MWGameplay
