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
    size_t Count() const { return m_count; }

private:
    AnimationSystem() = default;
    void EnsureRegistered();

    void Compact();

    // Order does not matter, so removal swaps with the last one. An animator's tracks can switch
    // objects (and their animators) on and off while the list is walked; removals then leave a
    // hole that is closed after the walk, and additions go to the end.
    std::vector<Animator*> m_animators;
    size_t m_count = 0;
    bool m_evaluating = false;
    bool m_holes = false;
    bool m_registered = false;
    bool m_resetHookAdded = false;
};

} // namespace Engine
