#pragma once
// Evaluates every live Animator (enabled, on an active object) at the frame's animation step,
// after the tweens and before LateUpdate. One process-wide instance; it joins the world when the
// first animator is enabled, and a world reset forgets it (animators have left by then).

#include "platform/scene/FrameSystem.h"

#include <cstddef>
#include <vector>

namespace Engine
{

class Animator;

class AnimationSystem final : public FrameSystem
{
public:
    static AnimationSystem& Get();

    void EvaluateAnimation() override;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    size_t Count() const { return m_animators.size(); }

private:
    AnimationSystem() = default;
    void EnsureRegistered();

    // Order does not matter (animators do not call out), so removal swaps with the last one.
    std::vector<Animator*> m_animators;
    bool m_registered = false;
    bool m_resetHookAdded = false;
};

} // namespace Engine
