// The settings pop-up from its authored template: the switches show the saved settings, a tap
// flips and saves them, the vibration row shows only where the device can vibrate, and the close
// button plays the outro and closes it.

#include "support/TestWorld.h"

#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Atrium/CoreAccess.h"
#include "framework/core/Audio/AudioAccess.h"
#include "framework/core/CoreComponents.h"
#include "framework/core/Haptics/HapticsAccess.h"
#include "framework/core/PopUps/PopUpSettings.h"
#include "framework/core/PopUps/SettingsButton.h"
#include "framework/core/Startup/Bootstrap.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/engine/EngineComponents.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using MWUserInterface::PopUpSettings;

// Replaces the device's haptics with one that reports no support, so the pop-up's check for
// vibration fails wherever the tests run. Trigger does nothing.
class NoVibration : public HapticsBase
{
public:
    bool IsSupported() override { return false; }
    void Trigger(int32_t) override {}
};

class PopUpSettingsTest : public Squad::Testing::TestWorld
{
protected:
    // Starts the real core on the test world. Registration, the asset root and the environment all
    // come before the Bootstrap component is added, so they are in place when it starts. With
    // vibrates true, makeHaptics keeps its default.
    void StartCore(bool vibrates)
    {
        Engine::RegisterEngineComponents();
        MWCore::RegisterCoreComponents();
        Engine::AssetDatabase::SetDefaultRoot();
        MWCore::BootstrapEnvironment environment;
        // The core saves into the fixture's preferences, so a test can look at what was written.
        environment.preferences = &m_prefs;
        environment.analyticsEnabled = false;
        if (!vibrates)
            environment.makeHaptics = [] { return std::make_unique<NoVibration>(); };
        MWCore::Bootstrap::SetEnvironment(std::move(environment));
        Engine::GameObject::Create("Bootstrap")->AddComponent<MWCore::Bootstrap>();
    }

    // Opens the pop-up the way a player does, through the settings button, and gives it two frames
    // before looking for it. The result is null when nothing opened, so callers assert it before
    // use.
    PopUpSettings* Open()
    {
        Engine::GameObject::Create("Settings")->AddComponent<MWUserInterface::SettingsButton>()->OnPress();
        Frames(2);
        return FindPopUp();
    }

    static PopUpSettings* FindPopUp()
    {
        // Templates are skipped because the authored original carries the same component as the
        // pop-up made from it. One already being destroyed counts as gone, which is what the
        // closing test relies on.
        for (const auto& object : Engine::World::Get().Objects())
            if (auto* popUp = object->IsTemplate() ? nullptr : object->GetComponent<PopUpSettings>())
                if (!popUp->IsBeingDestroyed())
                    return popUp;
        return nullptr;
    }

    // Runs the click bindings stored on the switch's own button instead of calling the pop-up
    // directly, so a template with a missing binding fails the test.
    static void TapBindings(MWCore::UI::UIAnimator* toggle)
    {
        toggle->GetGameObject()->GetComponent<Engine::Button>()->OnClickBindings().Invoke();
    }
};

TEST_F(PopUpSettingsTest, TheSwitchesShowFlipAndSaveTheSettings)
{
    StartCore(true);
    // Sound is turned off before the pop-up opens, so "Off" below can only come from the setting.
    // Haptics is left alone and shows "On".
    MWCore::Atrium::Audio()->SetSFXEnabled(false);
    PopUpSettings* popUp = Open();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);
    ASSERT_NE(popUp->SoundToggle(), nullptr);
    EXPECT_EQ(popUp->SoundToggle()->GetCurrentAnim(), "Off") << "the saved setting";
    EXPECT_EQ(popUp->HapticToggle()->GetCurrentAnim(), "On");
    EXPECT_TRUE(popUp->HapticToggleGroup()->ActiveSelf());

    TapBindings(popUp->SoundToggle()); // the button's authored binding
    Frames(2);
    EXPECT_TRUE(MWCore::Atrium::Audio()->SFXEnabled());
    EXPECT_EQ(popUp->SoundToggle()->GetCurrentAnim(), "SlideOn");
    // The fallback is the opposite of the expected value here and in the haptic check below, so a
    // key that was never saved fails the test.
    EXPECT_TRUE(MWCore::Atrium::Core()->GetBool("SFX_ENABLED", false));

    TapBindings(popUp->HapticToggle());
    Frames(2);
    EXPECT_FALSE(MWCore::Atrium::Haptics()->GetEnabled());
    EXPECT_EQ(popUp->HapticToggle()->GetCurrentAnim(), "SlideOff");
    EXPECT_FALSE(MWCore::Atrium::Core()->GetBool("haptic_enabled", true));

    popUp->OnClosePressed();
    // A second press arrives while the first is still closing. It must not disturb the outro or
    // the count of active pop-ups, which has to end at exactly 0.
    popUp->OnClosePressed();
    EXPECT_TRUE(popUp->IsClosing());
    // Thirty steps of 0.02, 0.6 in all, leave room for the outro to finish.
    Frames(30, 0.02);
    EXPECT_EQ(FindPopUp(), nullptr) << "closed after its outro";
    EXPECT_EQ(MWCore::UI::PopUpBase::NumPopupsActive(), 0);
}

TEST_F(PopUpSettingsTest, WithoutVibrationTheRowIsHidden)
{
    StartCore(false);
    PopUpSettings* popUp = Open();
    ASSERT_NE(popUp, nullptr);
    EXPECT_FALSE(popUp->HapticToggleGroup()->ActiveSelf());
}

TEST(PopUpSettingsText, EscapedUrlsWriteSpacesAsPercent20)
{
    // A plus sign has to be escaped as well, since many decoders read a bare one as a space.
    EXPECT_EQ(PopUpSettings::MyEscapeURL("a b+c@d"), "a%20b%2Bc%40d");
}
} // namespace
