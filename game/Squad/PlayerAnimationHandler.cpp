/*
 * Each public call maps to one fixed state name and a blend time, and all of them go through Play,
 * which forwards to the animator helper and passes its answer back. Reflect or Awake must have
 * supplied the helper first; without one the calls simply return false.
 */
#include "game/Squad/PlayerAnimationHandler.h"

#include "platform/scene/GameObject.h"

#include <utility>

void PlayerAnimationHandler::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_animatorHelper", m_animatorHelper);
}

void PlayerAnimationHandler::Awake()
{
    // A reference filled in through Reflect wins; the lookup on the same object is only the
    // fallback.
    if (!m_animatorHelper.Get())
        m_animatorHelper = GetGameObject()->GetComponent<MWGameplay::AnimatorHelper>();
}

bool PlayerAnimationHandler::Run()
{
    return Play(ANIM_RUN, 0.0f);
}

bool PlayerAnimationHandler::ShootRun()
{
    return Play(ANIM_SHOOTING_RUN, 0.0f);
}

bool PlayerAnimationHandler::Idle()
{
    return Play(ANIM_IDLE, CROSS_FADE);
}

bool PlayerAnimationHandler::ShootIdle()
{
    return Play(ANIM_SHOOTING, CROSS_FADE);
}

bool PlayerAnimationHandler::HostageIdle()
{
    return Play(ANIM_HOSTAGE_IDLE, CROSS_FADE);
}

bool PlayerAnimationHandler::HostageGetup(Action onFinish)
{
    return Play(ANIM_HOSTAGE_GETUP, CROSS_FADE, std::move(onFinish));
}

bool PlayerAnimationHandler::JumpDown()
{
    return Play(ANIM_JUMP_DOWN, 0.0f);
}

bool PlayerAnimationHandler::InAir()
{
    return Play(ANIM_JUMP_ON_AIR, 0.0f);
}

bool PlayerAnimationHandler::JumpUp(Action onFinish)
{
    return Play(ANIM_JUMP_UP, 0.0f, std::move(onFinish));
}

bool PlayerAnimationHandler::Play(const char* state, float crossFade, Action onFinish)
{
    MWGameplay::AnimatorHelper* helper = m_animatorHelper.Get();
    // With no helper, onFinish is dropped without being run, so a caller waiting for it must check
    // the result.
    if (!helper)
        return false;
    // The state names are short enough for the string's inline storage: no allocation per call.
    return helper->Play(state, std::move(onFinish), 0.0f, true, crossFade, 0);
}
