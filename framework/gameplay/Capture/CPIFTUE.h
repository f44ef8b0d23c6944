#pragma once
// The hold-to-play hint of the capture scene: it comes in when the screen is released (and at
// the start), goes out while it is held, and leaves for good when the sequence completes.

#include "framework/gameplay/Input/TouchArea.h"
#include "platform/events/Delegate.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace MWCore::UI
{
class UIAnimator;
}

class CPIFTUE : public Engine::Behaviour
{
public:
    static constexpr const char* ANIM_CPI_FTUE_IN = "CPI_FTUE_In";
    static constexpr const char* ANIM_CPI_FTUE_OUT = "CPI_FTUE_Out";

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnLevelComplete();
    void OnInput(MWGameplay::TouchArea::PressType press);
    void PlayHint(const char* state);

    Engine::Ref<MWCore::UI::UIAnimator> m_uiAnimator;
    Engine::Delegate<> m_completeListener;
    Engine::Delegate<MWGameplay::TouchArea::PressType> m_inputListener;
};
