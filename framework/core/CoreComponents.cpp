#include "framework/core/CoreComponents.h"

#include "framework/core/Analytics/AnalyticsComponents.h"
#include "framework/core/Audio/AudioComponents.h"
#include "framework/core/Haptics/HapticsManager.h"
#include "framework/core/PopUps/AndroidAdIcon.h"
#include "framework/core/PopUps/GDPRData.h"
#include "framework/core/PopUps/MAXBannerBackgroundCtrl.h"
#include "framework/core/PopUps/PopUpGDPR.h"
#include "framework/core/PopUps/PopUpSettings.h"
#include "framework/core/PopUps/RatePopUp.h"
#include "framework/core/PopUps/RewardAdBlocker.h"
#include "framework/core/PopUps/SettingsButton.h"
#include "framework/core/Startup/Bootstrap.h"
#include "framework/core/UI/CoreUISettings.h"
#include "framework/core/UI/PopUpInfo.h"
#include "framework/core/UI/Screen.h"
#include "framework/core/UI/ScreenManager.h"
#include "framework/core/UI/UIAnimator.h"
#include "platform/assets/ComponentRegistry.h"

namespace MWCore
{

void RegisterCoreComponents()
{
    using Engine::ComponentRegistry;
    ComponentRegistry::RegisterSingle<Bootstrap>("Bootstrap");
    ComponentRegistry::RegisterSingle<MWHaptics::Haptics::HapticsManager>("HapticsManager");
    ComponentRegistry::RegisterSingle<MWUserInterface::ScreenManager>("ScreenManager");
    ComponentRegistry::RegisterSingle<MWUserInterface::Screen>("Screen");
    ComponentRegistry::RegisterSingle<MWUserInterface::PopUpInfo>("PopUpInfo");
    ComponentRegistry::RegisterSingle<UI::UIAnimator>("UIAnimator");
    ComponentRegistry::RegisterSettings<CoreUISettings>("CoreUISettings");
    ComponentRegistry::RegisterSingle<MWUserInterface::PopUpSettings>("PopUpSettings");
    ComponentRegistry::RegisterMethod<MWUserInterface::PopUpSettings>(
        "OnSoundTogglePressed", &MWUserInterface::PopUpSettings::OnSoundTogglePressed);
    ComponentRegistry::RegisterMethod<MWUserInterface::PopUpSettings>(
        "OnHapticTogglePressed", &MWUserInterface::PopUpSettings::OnHapticTogglePressed);
    ComponentRegistry::RegisterMethod<MWUserInterface::PopUpSettings>(
        "OnClosePressed", &MWUserInterface::PopUpSettings::OnClosePressed);
    ComponentRegistry::RegisterMethod<MWUserInterface::PopUpSettings>(
        "OnEmailPressed", &MWUserInterface::PopUpSettings::OnEmailPressed);
    ComponentRegistry::RegisterMethod<MWUserInterface::PopUpSettings>(
        "OnPrivacyPolicyPressed", &MWUserInterface::PopUpSettings::OnPrivacyPolicyPressed);
    ComponentRegistry::RegisterMethod<MWUserInterface::PopUpSettings>(
        "OnClosedPopUpPressed", &MWUserInterface::PopUpSettings::OnClosedPopUpPressed);
    ComponentRegistry::RegisterSingle<MWUserInterface::SettingsButton>("SettingsButton");
    ComponentRegistry::RegisterMethod<MWUserInterface::SettingsButton>(
        "OnPress", &MWUserInterface::SettingsButton::OnPress);
    ComponentRegistry::RegisterSingle<MWGDPR::UI::PopUpGDPR>("PopUpGDPR");
    ComponentRegistry::RegisterSettings<MWGDPR::GDPR::GDPRData>("GDPRData");
    ComponentRegistry::RegisterSingle<MWRating::UI::RatePopUp>("RatePopUp");
    ComponentRegistry::RegisterSingle<MWAds::UI::RewardAdBlocker>("RewardAdBlocker");
    ComponentRegistry::RegisterSingle<AndroidAdIcon>("AndroidAdIcon");
    ComponentRegistry::RegisterSingle<MAXBannerBackgroundCtrl>("MAXBannerBackgroundCtrl");
    MWAudio::RegisterAudioComponents();
    MWAnalytics::Analytics::RegisterAnalyticsComponents();
}

} // namespace MWCore
