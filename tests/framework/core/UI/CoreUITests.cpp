// The core information pop-up: made from the authored template over the screens, with the
// template's text or the one given, and a pop-up like the others: counted, closed by its OK
// button through its outro, the callback run once however often it is tapped.

#include "support/CoreServices.h"
#include "support/TestWorld.h"

#include "framework/core/Atrium/Atrium.h"
#include "framework/core/CoreComponents.h"
#include "framework/core/PopUps/PopUpInfo.h"
#include "framework/core/UI/CoreUI.h"
#include "framework/core/UI/CoreUISettings.h"
#include "framework/core/UI/ScreenManager.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Resources.h"
#include "platform/engine/EngineComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace
{
using MWCore::UI::PopUpBase;
using MWUserInterface::PopUpInfo;

// Shows the information pop-up from the real authored settings and template, then follows it from
// intro to removal. SetUp prepares component types, asset root, canvas and settings in that order;
// each test builds its own CoreUI on those settings. The pop-ups land on the canvas given to
// ScreenManager, so its child count, together with the static count of active pop-ups, tells
// whether anything is left over.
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
        // A fatal failure in SetUp keeps the test body from running, so the tests use m_settings
        // without checking it.
        ASSERT_NE(m_settings, nullptr);
    }

    // The cast gives null both when nothing was shown and when the pop-up is of another type.
    static PopUpInfo* Show(MWCore::CoreUI& ui, std::function<void()> closed, std::string_view text)
    {
        return dynamic_cast<PopUpInfo*>(ui.ShowPopUpInfo(std::move(closed), text));
    }

    Engine::GameObject* m_canvas = nullptr;
    MWCore::CoreUISettings* m_settings = nullptr;
};

TEST_F(CoreUITest, ThePopUpShowsItsTextOrTheGivenOneAndItsButtonClosesItOnce)
{
    MWCore::CoreUI ui(m_settings);
    int closed = 0;
    // An empty text keeps the template's own wording; any other text replaces it, as the second
    // pop-up shows.
    PopUpInfo* plain = Show(ui, [&] { ++closed; }, {});
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetTransform()->Parent(), m_canvas->GetTransform()) << "on the screens' canvas";
    ASSERT_NE(plain->BodyText(), nullptr);
    EXPECT_NE(plain->BodyText()->GetText().find("No connection"), std::string::npos) << "the template's text";

    PopUpInfo* custom = Show(ui, {}, "Saved data was repaired");
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->BodyText()->GetText(), "Saved data was repaired");
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 2);
    Frames(20); // both intros over

    auto* ok = plain->GetGameObject()->GetComponentInChildren<Engine::Button>();
    ASSERT_NE(ok, nullptr);
    // Invoking the bindings runs what the authored button is wired to, without any pointer input.
    // The second call finds the pop-up already closing and must not add another callback.
    ok->OnClickBindings().Invoke();
    ok->OnClickBindings().Invoke(); // a double tap during the outro
    EXPECT_TRUE(plain->IsClosing());
    EXPECT_EQ(closed, 0) << "the outro plays first";
    Frames(20);
    EXPECT_EQ(closed, 1) << "the callback runs once";
    EXPECT_EQ(m_canvas->GetTransform()->ChildCount(), 1u) << "closed and removed";
    // Two were active; only the one with the custom text remains, so closing one leaves the other
    // alone.
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1);
}

TEST_F(CoreUITest, WithoutSettingsTemplateOrPopUpNothingIsShown)
{
    MWCore::CoreUI none(nullptr);
    EXPECT_EQ(none.ShowPopUpInfo({}, "x"), nullptr);

    m_settings->m_popUpInfoTemplate = "Prefabs/Popups/NoSuchPopUp";
    MWCore::CoreUI broken(m_settings);
    EXPECT_EQ(broken.ShowPopUpInfo({}, {}), nullptr);
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "NoSuchPopUp"));

    m_settings->m_popUpInfoTemplate = "Prefabs/Popups/PopUpSettings"; // a pop-up, but not this one
    // A template of the wrong type must leave nothing behind: the active count stays at 0 and,
    // further down, the canvas has no children.
    EXPECT_EQ(broken.ShowPopUpInfo({}, {}), nullptr);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);

    // Fills Atrium::Core() for the call below, which must return quietly and put nothing on the
    // canvas.
    Squad::Testing::CoreServices services(m_prefs);
    MWCore::Atrium::Core()->ShowPopUpInfo({}, "ignored"); // the core access without a core UI
    EXPECT_EQ(m_canvas->GetTransform()->ChildCount(), 0u);
}
} // namespace
