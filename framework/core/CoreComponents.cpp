/*
 * Fills the component registry with the core's authored types: start-up, haptics, screens, pop-ups
 * and their settings, then the audio and analytics types through their own functions. Components
 * and settings get a type name, and handlers that authored data may bind get a method name. Five
 * pop-up classes are also linked to their common base, which carries the shared close handler.
 * Along the way CoreUI receives the function that shows an info pop-up.
 */
#include "framework/core/CoreComponents.h"

#include "framework/core/Analytics/AnalyticsComponents.h"
#include "framework/core/Audio/AudioComponents.h"
#include "framework/core/Haptics/HapticsManager.h"
#include "framework/core/PopUps/AndroidAdIcon.h"
#include "framework/core/PopUps/GDPRData.h"
#include "framework/core/PopUps/MAXBannerBackgroundCtrl.h"
#include "framework/core/PopUps/PopUpBase.h"
#include "framework/core/PopUps/PopUpGDPR.h"
#include "framework/core/PopUps/PopUpInfo.h"
#include "framework/core/PopUps/PopUpSettings.h"
#include "framework/core/PopUps/RatePopUp.h"
#include "framework/core/PopUps/RewardAdBlocker.h"
#include "framework/core/PopUps/SettingsButton.h"
#include "framework/core/Startup/Bootstrap.h"
#include "framework/core/UI/CoreUI.h"
#include "framework/core/UI/CoreUISettings.h"
#include "framework/core/UI/Screen.h"
#include "framework/core/UI/ScreenManager.h"
#include "framework/core/UI/UIAnimator.h"
#include "platform/assets/ComponentRegistry.h"

#include <functional>
#include <string_view>
#include <utility>

namespace MWCore
{

namespace
{
// Every pop-up's close button may be bound to the base's handler; each pop-up class links
// itself to the base to offer it.
void RegisterPopUpBaseMethods()
{
    Engine::ComponentRegistry::RegisterMethod<UI::PopUpBase>("OnClosedPopUpPressed",
                                                             &UI::PopUpBase::OnClosedPopUpPressed);
}
} // namespace

void RegisterCoreComponents()
{
    using Engine::ComponentRegistry;
    // The names given here are what authored data refers to, so changing one means changing the
    // data that uses it.
    ComponentRegistry::RegisterSingle<Bootstrap>("Bootstrap");
    ComponentRegistry::RegisterSingle<MWHaptics::Haptics::HapticsManager>("HapticsManager");
    ComponentRegistry::RegisterSingle<MWUserInterface::ScreenManager>("ScreenManager");
    ComponentRegistry::RegisterSingle<MWUserInterface::Screen>("Screen");
    // A handler is registered under its owner's type and a string; renaming the C++ method leaves
    // the string, and so the authored bindings, unchanged.
    ComponentRegistry::RegisterMethod<MWUserInterface::Screen>("OnBackPressed",
                                                               &MWUserInterface::Screen::OnBackPressed);
    ComponentRegistry::RegisterMethod<MWUserInterface::Screen>("OnBlackClicked",
                                                               &MWUserInterface::Screen::OnBlackClicked);
    RegisterPopUpBaseMethods();
    ComponentRegistry::RegisterSingle<MWUserInterface::PopUpInfo>("PopUpInfo");
    // Without this link the pop-up's authored close button could not be bound to
    // OnClosedPopUpPressed. Another pop-up class derived from PopUpBase needs the same line.
    ComponentRegistry::RegisterBase<MWUserInterface::PopUpInfo, UI::PopUpBase>();
    // The lambda captures nothing, so it can be kept and called at any later time. The pop-up is
    // returned as a plain Behaviour pointer, so the caller needs no knowledge of its class.
    CoreUI::SetPopUpInfoOpener(
        [](std::string_view templatePath, std::function<void()> closedCallback,
           std::string_view overrideBodyText) -> Engine::Behaviour* {
            // The callback is moved on because the lambda owns its parameter; the path and body
            // text are only views, so the caller must keep their characters alive during the call.
            return MWUserInterface::PopUpInfo::Show(templatePath, std::move(closedCallback),
                                                    overrideBodyText);
        });
    ComponentRegistry::RegisterSingle<UI::UIAnimator>("UIAnimator");
    ComponentRegistry::RegisterSettings<CoreUISettings>("CoreUISettings");
    ComponentRegistry::RegisterSingle<MWUserInterface::PopUpSettings>("PopUpSettings");
    ComponentRegistry::RegisterMethod<MWUserInterface::PopUpSettings>(
        "OnSoundTogglePressed", &MWUserInterface::PopUpSettings::OnSoundTogglePressed);
    ComponentRegistry::RegisterMethod<MWUserInterface::PopUpSettings>(
        "OnHapticTogglePressed", &MWUserInterface::PopUpSettings::OnHapticTogglePressed);
    // This is a separate handler from the base's OnClosedPopUpPressed, which the link below makes
    // available too; authored data picks one by its name.
    ComponentRegistry::RegisterMethod<MWUserInterface::PopUpSettings>(
        "OnClosePressed", &MWUserInterface::PopUpSettings::OnClosePressed);
    ComponentRegistry::RegisterMethod<MWUserInterface::PopUpSettings>(
        "OnEmailPressed", &MWUserInterface::PopUpSettings::OnEmailPressed);
    ComponentRegistry::RegisterMethod<MWUserInterface::PopUpSettings>(
        "OnPrivacyPolicyPressed", &MWUserInterface::PopUpSettings::OnPrivacyPolicyPressed);
    ComponentRegistry::RegisterBase<MWUserInterface::PopUpSettings, UI::PopUpBase>();
    ComponentRegistry::RegisterSingle<MWUserInterface::SettingsButton>("SettingsButton");
    ComponentRegistry::RegisterMethod<MWUserInterface::SettingsButton>(
        "OnPress", &MWUserInterface::SettingsButton::OnPress);
    ComponentRegistry::RegisterSingle<MWGDPR::UI::PopUpGDPR>("PopUpGDPR");
    ComponentRegistry::RegisterBase<MWGDPR::UI::PopUpGDPR, UI::PopUpBase>();
    ComponentRegistry::RegisterSettings<MWGDPR::GDPR::GDPRData>("GDPRData");
    ComponentRegistry::RegisterSingle<MWRating::UI::RatePopUp>("RatePopUp");
    ComponentRegistry::RegisterBase<MWRating::UI::RatePopUp, UI::PopUpBase>();
    ComponentRegistry::RegisterSingle<MWAds::UI::RewardAdBlocker>("RewardAdBlocker");
    ComponentRegistry::RegisterBase<MWAds::UI::RewardAdBlocker, UI::PopUpBase>();
    ComponentRegistry::RegisterSingle<AndroidAdIcon>("AndroidAdIcon");
    ComponentRegistry::RegisterSingle<MAXBannerBackgroundCtrl>("MAXBannerBackgroundCtrl");
    MWAudio::RegisterAudioComponents();
    MWAnalytics::Analytics::RegisterAnalyticsComponents();
}

} // namespace MWCore
