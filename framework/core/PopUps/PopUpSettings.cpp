/*
 * Drives the settings pop-up's switches. Start brings each animator in line with the current audio
 * and haptics state; after that each toggle handler reads the service, writes the opposite value
 * back and plays the matching slide. The services hold the settings and the pop-up keeps no copy,
 * so the animators only mirror them.
 */
#include "framework/core/PopUps/PopUpSettings.h"

#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Atrium/CoreAccess.h"
#include "framework/core/Audio/AudioAccess.h"
#include "framework/core/Haptics/HapticsAccess.h"
#include "platform/net/UrlEncoding.h"

namespace MWUserInterface
{

void PopUpSettings::Reflect(Engine::Fields& fields)
{
    PopUpBase::Reflect(fields);
    fields.Field("m_soundToggle", m_soundToggle);
    fields.Field("m_hapticToggleGroup", m_hapticToggleGroup);
    fields.Field("m_hapticToggle", m_hapticToggle);
    fields.Field("m_feedbackButton", m_feedbackButton);
    fields.Field("m_privacyPolicyButton", m_privacyPolicyButton);
}

void PopUpSettings::Start()
{
    if (Engine::GameObject* feedback = m_feedbackButton.Get())
        feedback->SetActive(false);
    if (Engine::GameObject* privacy = m_privacyPolicyButton.Get())
        privacy->SetActive(false);
    const MWCore::AudioAccess* audio = MWCore::Atrium::Audio();
    // Without audio access the switch shows "On"; only a service that reports its effects disabled
    // gives "Off".
    if (MWCore::UI::UIAnimator* sound = m_soundToggle.Get())
        sound->PlayAnimation(audio && !audio->SFXEnabled() ? ANIM_OFF : ANIM_ON);
    const MWCore::HapticsAccess* haptics = MWCore::Atrium::Haptics();
    // False when there is no haptics access as well, which is why the later haptics->GetEnabled()
    // needs no null check of its own.
    const bool supported = haptics && haptics->GetSupported();
    if (Engine::GameObject* group = m_hapticToggleGroup.Get())
        group->SetActive(supported);
    if (MWCore::UI::UIAnimator* vibration = m_hapticToggle.Get(); vibration && supported)
        vibration->PlayAnimation(haptics->GetEnabled() ? ANIM_ON : ANIM_OFF);
    PlayButtonSound(true);
}

void PopUpSettings::OnSoundTogglePressed()
{
    // The closing flag is checked here because a toggle would otherwise still change the setting
    // while the outro plays.
    if (IsClosing())
        return;
    MWCore::AudioAccess* audio = MWCore::Atrium::Audio();
    if (!audio)
        return;
    // The new value is the inverse of what the service reports, not of what the animator shows.
    // Effects on gives false: the setting goes off, "SlideOff" plays and the negative sound is
    // requested.
    const bool enabled = !audio->SFXEnabled();
    audio->SetSFXEnabled(enabled);
    if (MWCore::UI::UIAnimator* sound = m_soundToggle.Get())
        sound->PlayAnimation(enabled ? ANIM_SLIDEON : ANIM_SLIDEOFF);
    PlayButtonSound(enabled);
}

void PopUpSettings::OnHapticTogglePressed()
{
    if (IsClosing())
        return;
    MWCore::HapticsAccess* haptics = MWCore::Atrium::Haptics();
    if (!haptics)
        return;
    const bool enabled = !haptics->GetEnabled();
    haptics->SetEnabled(enabled);
    if (MWCore::UI::UIAnimator* vibration = m_hapticToggle.Get())
        vibration->PlayAnimation(enabled ? ANIM_SLIDEON : ANIM_SLIDEOFF);
    PlayButtonSound(enabled);
}

void PopUpSettings::OnClosePressed()
{
    if (IsClosing())
        return;
    Close(true);
    PlayButtonSound(false);
}

void PopUpSettings::OnEmailPressed()
{
    // Airplane mode leads to the core's information pop-up, called with empty arguments, and the
    // negative sound. Otherwise, also without core access, only the positive sound is played.
    MWCore::CoreAccess* core = MWCore::Atrium::Core();
    if (core && core->IsAirplaneMode())
    {
        core->ShowPopUpInfo({}, {});
        PlayButtonSound(false);
        return;
    }
    PlayButtonSound(true);
}

std::string PopUpSettings::MyEscapeURL(std::string_view url)
{
    // Form encoding writes a space as "+" and a real plus as "%2B", so each "+" left here stands
    // for a space. "a b+c" becomes "a+b%2Bc", then "a%20b%2Bc".
    std::string escaped = Engine::UrlEncoding::FormEncodeComponent(url);
    std::string result;
    // A lower bound: each replaced "+" makes the result two characters longer.
    result.reserve(escaped.size());
    for (char c : escaped)
        if (c == '+')
            result += "%20";
        else
            result += c;
    return result;
}

} // namespace MWUserInterface
