#pragma once
// The settings pop-up: the sound switch, the vibration switch (shown only when the device can
// vibrate), a close button, and the feedback and privacy-policy buttons, which this build hides.
// Each switch is a UI animator with the states "On", "Off" (set at once) and "SlideOn",
// "SlideOff" (played when the player flips it). Its buttons call the handlers below through
// authored bindings.

#include "framework/core/PopUps/PopUpBase.h"
#include "framework/core/UI/UIAnimator.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

#include <string>
#include <string_view>

namespace MWUserInterface
{

class PopUpSettings : public MWCore::UI::PopUpBase
{
public:
    static constexpr std::string_view PREFAB_NAME = "Prefabs/Popups/PopUpSettings";
    static constexpr std::string_view ANIM_SLIDEON = "SlideOn";
    static constexpr std::string_view ANIM_SLIDEOFF = "SlideOff";
    static constexpr std::string_view ANIM_ON = "On";
    static constexpr std::string_view ANIM_OFF = "Off";

    void Reflect(Engine::Fields& fields) override;

    void OnSoundTogglePressed();
    void OnHapticTogglePressed();
    void OnClosePressed();
    void OnEmailPressed();
    // This build has no privacy-policy page to open.
    void OnPrivacyPolicyPressed() {}
    // The text URL-escaped (as a form value), with every "+" written as "%20".
    static std::string MyEscapeURL(std::string_view url);
    // This build sends no e-mail.
    void CreateEmail() {}

    MWCore::UI::UIAnimator* SoundToggle() const { return m_soundToggle.Get(); }
    MWCore::UI::UIAnimator* HapticToggle() const { return m_hapticToggle.Get(); }
    Engine::GameObject* HapticToggleGroup() const { return m_hapticToggleGroup.Get(); }

protected:
    void Start() override;

private:
    Engine::Ref<MWCore::UI::UIAnimator> m_soundToggle;
    Engine::Ref<Engine::GameObject> m_hapticToggleGroup;
    Engine::Ref<MWCore::UI::UIAnimator> m_hapticToggle;
    Engine::Ref<Engine::GameObject> m_feedbackButton;
    Engine::Ref<Engine::GameObject> m_privacyPolicyButton;
};

} // namespace MWUserInterface
