// The core information pop-up: made from the authored template over the screens, with the
// template's text or the one given, closed by its button with the callback run once.

#include "support/CoreServices.h"
#include "support/TestWorld.h"

#include "framework/core/Atrium/Atrium.h"
#include "framework/core/CoreComponents.h"
#include "framework/core/UI/CoreUI.h"
#include "framework/core/UI/CoreUISettings.h"
#include "framework/core/UI/PopUpInfo.h"
#include "framework/core/UI/ScreenManager.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Resources.h"
#include "platform/engine/EngineComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace
{
using MWUserInterface::PopUpInfo;

class CoreUITest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        Engine::RegisterEngineComponents();
        MWCore::RegisterCoreComponents();
        Engine::AssetDatabase::SetDefaultRoot();
        m_canvas = Engine::GameObject::Create("Canvas");
        Engine::GameObject::Create("UI")->AddComponent<MWUserInterface::ScreenManager>()->SetRootCanvas(
            m_canvas);
        m_settings = Engine::Resources::Load<MWCore::CoreUISettings>(MWCore::CoreUISettings::RESOURCE_PATH);
        ASSERT_NE(m_settings, nullptr);
    }

    Engine::GameObject* m_canvas = nullptr;
    MWCore::CoreUISettings* m_settings = nullptr;
};

TEST_F(CoreUITest, ThePopUpShowsItsTextOrTheGivenOneAndClosesOnce)
{
    MWCore::CoreUI ui(m_settings);
    int closed = 0;
    PopUpInfo* plain = ui.ShowPopUpInfo([&] { ++closed; }, {});
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetTransform()->Parent(), m_canvas->GetTransform()) << "on the screens' canvas";
    ASSERT_NE(plain->BodyText(), nullptr);
    EXPECT_NE(plain->BodyText()->GetText().find("No connection"), std::string::npos) << "the template's text";

    PopUpInfo* custom = ui.ShowPopUpInfo({}, "Saved data was repaired");
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->BodyText()->GetText(), "Saved data was repaired");
    EXPECT_EQ(m_canvas->GetTransform()->ChildCount(), 2u);

    auto* close = plain->GetGameObject()->GetComponentInChildren<Engine::Button>();
    ASSERT_NE(close, nullptr);
    close->onClick.Send();
    close->onClick.Send();
    plain->Close();
    EXPECT_EQ(closed, 1) << "the callback runs once";
    Frame();
    EXPECT_EQ(m_canvas->GetTransform()->ChildCount(), 1u) << "closed and removed";
}

TEST_F(CoreUITest, WithoutSettingsOrTemplateNothingIsShown)
{
    MWCore::CoreUI none(nullptr);
    EXPECT_EQ(none.ShowPopUpInfo({}, "x"), nullptr);

    m_settings->m_popUpInfoTemplate = "Prefabs/Popups/NoSuchPopUp";
    MWCore::CoreUI broken(m_settings);
    EXPECT_EQ(broken.ShowPopUpInfo({}, {}), nullptr);
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "NoSuchPopUp"));

    Squad::Testing::CoreServices services(m_prefs);
    MWCore::Atrium::Core()->ShowPopUpInfo({}, "ignored"); // the core access without a core UI
    EXPECT_EQ(m_canvas->GetTransform()->ChildCount(), 0u);
}
} // namespace
