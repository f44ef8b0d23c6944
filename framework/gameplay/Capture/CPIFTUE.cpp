/*
 * Plays the hint's in and out animations from touch input and switches the whole object off on
 * completion. Awake finds the animator and adds both subscriptions, and OnDestroy removes them.
 */
#include "framework/gameplay/Capture/CPIFTUE.h"

#include "framework/core/UI/UIAnimator.h"
#include "framework/gameplay/Capture/CPICompletedEvent.h"
#include "platform/scene/GameObject.h"

void CPIFTUE::Awake()
{
    m_uiAnimator = GetGameObject()->GetComponent<MWCore::UI::UIAnimator>();
    // Needs the animator found above, because PlayHint does nothing without one.
    PlayHint(ANIM_CPI_FTUE_IN);
    m_completeListener = CPICompletedEvent::CPILevelComplete.Subscribe(this, &CPIFTUE::OnLevelComplete);
    m_inputListener = MWGameplay::TouchArea::Input.Subscribe(this, &CPIFTUE::OnInput);
}

void CPIFTUE::OnDestroy()
{
    CPICompletedEvent::CPILevelComplete.Unsubscribe(m_completeListener);
    MWGameplay::TouchArea::Input.Unsubscribe(m_inputListener);
}

void CPIFTUE::OnLevelComplete()
{
    // Deactivating leaves both subscriptions in place, so a touch can still reach OnInput; the
    // active check in PlayHint then drops it.
    GetGameObject()->SetActive(false);
}

void CPIFTUE::OnInput(MWGameplay::TouchArea::PressType press)
{
    if (press == MWGameplay::TouchArea::PressType::UP)
        PlayHint(ANIM_CPI_FTUE_IN);
    else if (press == MWGameplay::TouchArea::PressType::DOWN)
        PlayHint(ANIM_CPI_FTUE_OUT);
}

void CPIFTUE::PlayHint(const char* state)
{
    // A hint that is hidden for good (after the completion) stays hidden.
    if (MWCore::UI::UIAnimator* animator = m_uiAnimator.Get();
        animator && GetGameObject()->ActiveInHierarchy())
        animator->PlayAnimation(state);
}
