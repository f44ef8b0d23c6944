#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animator.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

namespace Engine
{

AnimationSystem& AnimationSystem::Get()
{
    // Never destroyed: the world tears its objects down at process exit, after function-local
    // statics made later than it are gone, and components still call in then.
    static AnimationSystem* instance = new AnimationSystem();
    return *instance;
}

void AnimationSystem::EnsureRegistered()
{
    if (!m_resetHookAdded)
    {
        m_resetHookAdded = true;
        // Animators have left in their OnDisable before reset hooks run; nothing here is live.
        World::Get().AddResetHook(
            [this]
            {
                m_animators.clear();
                m_count = 0;
                m_holes = false;
                m_registered = false;
            });
    }
    if (!m_registered)
    {
        m_registered = true;
        World::Get().AddSystem(this);
    }
}

void AnimationSystem::Add(Animator& animator)
{
    EnsureRegistered();
    if (animator.m_systemSlot != SIZE_MAX)
        return;
    animator.m_systemSlot = m_animators.size();
    m_animators.push_back(&animator);
    ++m_count;
}

void AnimationSystem::Remove(Animator& animator)
{
    const size_t slot = animator.m_systemSlot;
    if (slot == SIZE_MAX || slot >= m_animators.size() || m_animators[slot] != &animator)
        return;
    animator.m_systemSlot = SIZE_MAX;
    --m_count;
    if (m_evaluating)
    {
        m_animators[slot] = nullptr;
        m_holes = true;
        return;
    }
    Animator* last = m_animators.back();
    m_animators[slot] = last;
    last->m_systemSlot = slot;
    m_animators.pop_back();
    animator.m_systemSlot = SIZE_MAX; // after the swap, which may have been with itself
}

void AnimationSystem::EvaluateAnimation()
{
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    m_evaluating = true;
    // By index: the list may grow while it is walked.
    for (size_t i = 0; i < m_animators.size(); ++i)
        if (Animator* animator = m_animators[i])
            animator->Evaluate(animator->UnscaledTime() ? unscaled : scaled);
    m_evaluating = false;
    if (m_holes)
        Compact();
}

void AnimationSystem::Compact()
{
    m_holes = false;
    size_t kept = 0;
    for (Animator* animator : m_animators)
    {
        if (!animator)
            continue;
        animator->m_systemSlot = kept;
        m_animators[kept++] = animator;
    }
    m_animators.resize(kept);
}

} // namespace Engine
