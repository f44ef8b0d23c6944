// The ghost row of the settings pop-up: hidden in the core's template, wired by the game when
// the pop-up opens; its switch shows the saved setting and a tap flips and saves it.

#include "support/TestWorld.h"

#include "framework/core/PopUps/PopUpSettings.h"
#include "framework/core/PopUps/SettingsButton.h"
#include "framework/core/Startup/Bootstrap.h"
#include "game/GameComponents.h"
#include "game/Ghosts/GhostLeaderDirector.h"
#include "game/Ghosts/GhostLeaderSettings.h"
#include "game/Ghosts/GhostSettingsSwitch.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

#include <gtest/gtest.h>

namespace
{
using MWUserInterface::PopUpSettings;

// Starts the core through Bootstrap on the test's own preferences, then works the pop-up through
// its buttons.
class GhostSettingsSwitchTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        RegisterAllComponents();
        Engine::AssetDatabase::SetDefaultRoot();
        MWCore::BootstrapEnvironment environment;
        environment.preferences = &m_prefs;
        environment.analyticsEnabled = false;
        // Has to come before the Bootstrap component is added, so that it starts with these
        // preferences and without analytics.
        MWCore::Bootstrap::SetEnvironment(std::move(environment));
        Engine::GameObject::Create("Bootstrap")->AddComponent<MWCore::Bootstrap>();
        Engine::GameObject::Create("Ghosts")->AddComponent<GhostLeaderDirector>();
    }

    // Presses a new settings button, gives the pop-up two frames to appear and searches the world
    // for its switch. Templates are skipped, and so is a switch being destroyed, so a second call
    // does not hand back the row of a pop-up on its way out. Returns null if none is found.
    GhostSettingsSwitch* Open()
    {
        Engine::GameObject::Create("Settings")->AddComponent<MWUserInterface::SettingsButton>()->OnPress();
        Frames(2);
        for (const auto& object : Engine::World::Get().Objects())
            if (auto* ghostSwitch =
                    object->IsTemplate() ? nullptr : object->GetComponent<GhostSettingsSwitch>())
                if (!ghostSwitch->IsBeingDestroyed())
                    return ghostSwitch;
        return nullptr;
    }

    // Sends the click straight to the button without pointer input, so the test can also tap while
    // the pop-up is closing.
    static void Tap(GhostSettingsSwitch* ghostSwitch)
    {
        ghostSwitch->GetGameObject()->GetComponent<Engine::Button>()->onClick.Send();
    }
};

TEST_F(GhostSettingsSwitchTest, TheRowShowsTheSettingAndATapFlipsAndSavesIt)
{
    GhostSettingsSwitch* ghostSwitch = Open();
    ASSERT_NE(ghostSwitch, nullptr);
    EXPECT_TRUE(ghostSwitch->GetGameObject()->ActiveInHierarchy()) << "the row is shown";
    EXPECT_EQ(ghostSwitch->Toggle()->GetCurrentAnim(), "On") << "on by default";

    Tap(ghostSwitch);
    Frames(2);
    EXPECT_FALSE(GhostLeaderSettings::Enabled());
    // A tap plays the slide; a row opened with the setting already off shows "Off" instead, as
    // checked at the end.
    EXPECT_EQ(ghostSwitch->Toggle()->GetCurrentAnim(), "SlideOff");
    EXPECT_TRUE(m_prefs.HasKey("BUCKET_GHOSTS")) << "saved at once";

    ghostSwitch->GetGameObject()->GetComponentInParent<PopUpSettings>()->OnClosePressed();
    // The setting is off at this point, so a tap that got through would turn it on again.
    Tap(ghostSwitch);
    EXPECT_FALSE(GhostLeaderSettings::Enabled()) << "no flip while the pop-up closes";
    // Gives the closing pop-up time to finish before the next one opens.
    Frames(30);

    GhostSettingsSwitch* reopened = Open();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->Toggle()->GetCurrentAnim(), "Off");
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);
}
} // namespace
