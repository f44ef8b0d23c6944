/*
 * Forwards an enemy's animation requests to one animator helper, taken from the same object when
 * no authored reference is set.
 */
#include "game/Enemies/EnemyAnimationHandler.h"

#include "platform/scene/GameObject.h"

#include <utility>

void EnemyAnimationHandler::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_animatorHelper", m_animatorHelper);
}

void EnemyAnimationHandler::Awake()
{
    if (!m_animatorHelper.Get())
        m_animatorHelper = GetGameObject()->GetComponent<MWGameplay::AnimatorHelper>();
}

void EnemyAnimationHandler::CancelPendingActions()
{
    if (MWGameplay::AnimatorHelper* helper = m_animatorHelper.Get())
        helper->CancelPendingActions();
}

bool EnemyAnimationHandler::Play(const char* state, Action onFinish)
{
    MWGameplay::AnimatorHelper* helper = m_animatorHelper.Get();
    // The finish action is dropped here without being run, so a caller that waits for it must
    // check the result.
    if (!helper)
        return false;
    // The state names fit the string's inline storage: no allocation per call.
    return helper->Play(state, std::move(onFinish), 0.0f, false, 0.0f, 0);
}
