// The pop-up base: the count of open pop-ups and its notifications, closing with and without an
// outro (and ignoring taps while closing), the back action, the analytics record, and a missing
// template.

#include "support/CoreServices.h"
#include "support/TestWorld.h"

#include "framework/core/Analytics/AnalyticsAccess.h"
#include "framework/core/Analytics/AnalyticsManager.h"
#include "framework/core/Analytics/DebugProvider.h"
#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Events/CoreEvents.h"
#include "framework/core/Events/UIEvents.h"
#include "framework/core/PopUps/PopUpBase.h"
#include "framework/core/UI/UIAnimator.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/EngineComponents.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using MWCore::Atrium;
using MWCore::UI::PopUpBase;

// Opens pop-ups from templates built in code and checks how PopUpBase counts, closes and records
// them. The fixture prepares the global state involved: core services, an analytics manager in the
// Atrium and the registered TestPopUp type, which adds nothing to the base. Model makes a
// template, ShowPopup opens a pop-up from it, and m_shown collects the open count sent with each
// PopUpShown event. Closing with an outro needs frames to pass, while closing without one runs the
// callback inside Close.
class TestPopUp : public PopUpBase
{
};

class PopUpBaseTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        Engine::RegisterEngineComponents();
        Engine::ComponentRegistry::Register<TestPopUp>("TestPopUp");
        m_services = std::make_unique<Squad::Testing::CoreServices>(m_prefs);
        MWAnalytics::Analytics::AnalyticsManagerDef def;
        def.settings.endpoint = ""; // kept on this machine
        Atrium::Instance().InitialiseAnalyticsAtrium(
            std::make_unique<MWAnalytics::Analytics::AnalyticsManager>(std::move(def)));
        // Both clips last 0.2 s, which the frame counts of the outro test rely on. The animators
        // get only a raw pointer, so the fixture keeps the controller alive.
        m_controller = std::make_unique<Engine::AnimatorController>(
            std::vector<Engine::AnimatorLayer>{Engine::AnimatorLayer{
                .states = {Engine::AnimatorState{.name = "Intro", .clipLength = 0.2f},
                           Engine::AnimatorState{.name = "Outro", .clipLength = 0.2f}}}},
            std::vector<Engine::AnimatorParameter>{});
        MWCore::Events::UIEvents::PopUpShown.Subscribe([this](int32_t count) { m_shown.push_back(count); });
    }

    // A pop-up template; with an outro, it has an animator and a UI animator listing both states.
    TestPopUp* Model(bool withOutro)
    {
        // A template does not count as open: two templates and two ShowPopup calls give a count of
        // 2.
        Engine::GameObject* model = Engine::GameObject::CreateIn(Engine::World::TemplateScene(), "PopUp");
        if (withOutro)
        {
            model->AddComponent<Engine::Animator>()->SetController(m_controller.get());
            auto* ui = model->AddComponent<MWCore::UI::UIAnimator>();
            ui->AddState("Intro");
            ui->AddState("Outro");
        }
        return model->AddComponent<TestPopUp>();
    }

    std::unique_ptr<Squad::Testing::CoreServices> m_services;
    std::unique_ptr<Engine::AnimatorController> m_controller;
    std::vector<int32_t> m_shown;
};

TEST_F(PopUpBaseTest, OpenPopUpsAreCountedAndAPopUpWithoutOutroClosesAtOnce)
{
    int closed = 0;
    std::vector<PopUpBase*> ended;
    MWCore::Events::CoreEvents::PopupClosed.Subscribe([&](PopUpBase* popUp) { ended.push_back(popUp); });
    TestPopUp* first = PopUpBase::ShowPopup(Model(false), [&] { ++closed; });
    TestPopUp* second = PopUpBase::ShowPopup(Model(false));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 2);
    EXPECT_TRUE(PopUpBase::IsTherePopupActive());

    first->Close(false);
    EXPECT_EQ(closed, 1) << "at once";
    first->Close(false);
    EXPECT_EQ(closed, 1) << "once";
    // The callback has already run inside Close, but the count and the PopupClosed event are
    // checked only after a frame.
    Frame();
    EXPECT_EQ(ended, std::vector<PopUpBase*>{first});
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1);
    // Destroyed without Close, to show that the count also falls when a pop-up simply goes away.
    Engine::DestroyImmediate(second->GetGameObject());
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
    // Two openings give 1 and 2, the closed first pop-up 1 and the destroyed second 0. The
    // repeated Close adds no entry.
    EXPECT_EQ(m_shown, (std::vector<int32_t>{1, 2, 1, 0}));
}

TEST_F(PopUpBaseTest, TheOutroPlaysBeforeThePopUpGoesAndTapsMeanwhileAreIgnored)
{
    int closed = 0;
    TestPopUp* popUp = PopUpBase::ShowPopup(Model(true), [&] { ++closed; });
    Frame();
    popUp->Close(true);
    popUp->OnClosedPopUpPressed(); // a double tap
    popUp->HandleBackPressed();
    EXPECT_TRUE(popUp->IsClosing());
    // Model adds no CanvasGroup, so the template does not have to bring one for taps to be
    // blocked.
    EXPECT_FALSE(popUp->GetGameObject()->GetComponent<Engine::CanvasGroup>()->Interactable());
    // 0.06 s is well inside the 0.2 s outro; the 15 frames further down bring the total to 0.36 s,
    // past its end. The callback count of 1 there also shows that the extra taps did not close the
    // pop-up again.
    Frames(3, 0.02);
    EXPECT_EQ(closed, 0) << "the outro is still playing";
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1);
    Frames(15, 0.02);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

TEST_F(PopUpBaseTest, AnOutroThatCannotPlayClosesAtOnce)
{
    int closed = 0;
    TestPopUp* popUp = PopUpBase::ShowPopup(Model(true), [&] { ++closed; });
    // A disabled animator would not reach the end of the outro, so waiting for it would leave the
    // pop-up open for good. No frame runs before the check.
    popUp->GetGameObject()->GetComponent<Engine::Animator>()->SetEnabled(false);
    popUp->Close(false);
    EXPECT_EQ(closed, 1);
}

TEST_F(PopUpBaseTest, TheBackActionClosesTheOnlyPopUpButNoneOfTwo)
{
    TestPopUp* first = PopUpBase::ShowPopup(Model(false));
    TestPopUp* second = PopUpBase::ShowPopup(Model(false));
    MWCore::Events::CoreEvents::SendSystemBackPressedEvent();
    EXPECT_FALSE(first->IsClosing());
    EXPECT_FALSE(second->IsClosing());
    // Leaves the first pop-up as the only one open, so the same back event now closes it.
    Engine::DestroyImmediate(second->GetGameObject());
    MWCore::Events::CoreEvents::SendSystemBackPressedEvent();
    EXPECT_TRUE(first->IsClosing());
}

TEST_F(PopUpBaseTest, TheCloseButtonRecordsCloseOnThePopUpsRecord)
{
    TestPopUp* popUp = PopUpBase::ShowPopup(Model(false));
    // Repeated calls return the same record, so the close action lands on the one made here.
    ASSERT_NE(popUp->CreateSchema(), nullptr);
    EXPECT_EQ(popUp->CreateSchema(), popUp->GetSchema()) << "one record per pop-up";
    popUp->OnClosedPopUpPressed();
    const auto& records = Atrium::Analytics()->Manager()->Debug()->Records();
    // Fatal, because back() on an empty list is undefined. The record of interest is the latest
    // one.
    ASSERT_FALSE(records.empty());
    const auto& record = records.back();
    EXPECT_EQ(record.EventName(), "TestPopUp");
    ASSERT_NE(record.FindValue("app_action_type"), nullptr);
    EXPECT_EQ(*record.FindValue("app_action_type")->AsString(), "Close");
}

TEST_F(PopUpBaseTest, AMissingTemplateIsAnErrorAndOpensNothing)
{
    // This overload takes the template by path. Callers have to expect a null result, and the
    // logged error carries the path that was not found.
    EXPECT_EQ(PopUpBase::ShowPopup<TestPopUp>("Prefabs/Popups/NoSuchPopUp"), nullptr);
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "NoSuchPopUp"));
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}
} // namespace
