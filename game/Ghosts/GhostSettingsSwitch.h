#pragma once
// The "Ghost" switch of the settings pop-up: shows whether the ghost leader is on and flips it
// when its button is pressed. Like the pop-up's other switches it is a UI animator with the
// states "On", "Off", "SlideOn" and "SlideOff", and it ignores presses while the pop-up closes.
//
// The pop-up's template belongs to the core, which knows nothing of ghosts: its ghost row is
// hidden, and AttachToOpenPopUps (called when a pop-up opens) puts this component on the row's
// switch and shows the row.

#include "framework/core/UI/UIAnimator.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

#include <string_view>

class GhostSettingsSwitch : public Engine::Behaviour
{
public:
    // Under the pop-up's root.
    static constexpr std::string_view ROW_PATH = "Panel/GhostRow";
    static constexpr std::string_view SWITCH_NAME = "GhostSwitch";

    // Wires the ghost row of every open settings pop-up that does not have its switch yet.
    static void AttachToOpenPopUps();

    void Reflect(Engine::Fields& fields) override;

    void OnGhostTogglePressed();
    MWCore::UI::UIAnimator* Toggle() const { return m_toggle.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<MWCore::UI::UIAnimator> m_toggle;
};
