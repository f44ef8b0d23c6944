// The UI animator: listed states only, finish actions run once for their own play, states the
// controller enters by itself are tracked, and the two position modes.

#include "support/TestWorld.h"

#include "framework/core/UI/UIAnimator.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/EngineComponents.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using Engine::AnimatedProperty;
using Engine::AnimatorState;
using MWCore::UI::UIAnimator;

// Each test gets one object with an Animator and a UIAnimator, driven by a small controller built
// in code. The fixture owns the controller, because the animator is handed only a plain pointer to
// it.
class UIAnimatorTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        Engine::RegisterEngineComponents();
        m_object = Engine::GameObject::Create("PopUp");
        m_animator = m_object->AddComponent<Engine::Animator>();
        // "Idle" (default, looping), "Intro" 0.2 s, "Slide" moves x from 0 to 10 over 0.2 s,
        // "Empty" has no clip, "Unlisted" is not in the UI animator's list.
        std::vector<AnimatorState> states{
            AnimatorState{.name = "Idle", .clipLength = 1.0f, .loop = true},
            AnimatorState{.name = "Intro", .clipLength = 0.2f},
            AnimatorState{
                .name = "Slide",
                .tracks = {{"", AnimatedProperty::LOCAL_POSITION_X, {{0.0f, 0.0f}, {0.2f, 10.0f}}}}},
            AnimatorState{.name = "Empty", .clipLength = 0.0f},
            AnimatorState{.name = "Unlisted", .clipLength = 0.2f},
        };
        m_controller = std::make_unique<Engine::AnimatorController>(
            std::vector<Engine::AnimatorLayer>{
                Engine::AnimatorLayer{.name = "Base Layer", .states = std::move(states)}},
            std::vector<Engine::AnimatorParameter>{});
        m_animator->SetController(m_controller.get());
        m_ui = m_object->AddComponent<UIAnimator>();
        // The order gives the list indexes the tests use: Idle 0, Intro 1, Slide 2, Empty 3.
        for (const char* name : {"Idle", "Intro", "Slide", "Empty"})
            m_ui->AddState(name);
        Frame();
    }

    Engine::GameObject* m_object = nullptr;
    Engine::Animator* m_animator = nullptr;
    UIAnimator* m_ui = nullptr;
    std::unique_ptr<Engine::AnimatorController> m_controller;
};

TEST_F(UIAnimatorTest, AListedStatePlaysAndItsFinishActionRunsOnceAtTheEnd)
{
    EXPECT_EQ(m_animator->GetLayerName(0), "Base Layer");
    int finished = 0;
    m_ui->PlayAnimation("Intro", [&] { ++finished; });
    Frames(2); // the animator switches at its step; the next update sees it
    EXPECT_EQ(m_ui->GetCurrentAnim(), "Intro") << "seen playing";
    // Five frames of 0.02 s add 0.1 s, half of Intro's 0.2 s, so the action must still be waiting;
    // the next ten pass the end.
    Frames(5, 0.02);
    EXPECT_EQ(finished, 0);
    Frames(10, 0.02);
    EXPECT_EQ(finished, 1);
    Frames(10, 0.02);
    EXPECT_EQ(finished, 1) << "once";
    EXPECT_EQ(m_ui->GetCurrentAnim(), "Intro") << "a finished state stays active";
}

TEST_F(UIAnimatorTest, PlaysThatCannotStartDoNothingAndDropTheirAction)
{
    int called = 0;
    auto count = [&] { ++called; };
    // The answer comes from the UI animator's own list, so a state that only the controller has is
    // unknown here.
    EXPECT_FALSE(m_ui->HasAnimationStateWithName("Unlisted"));
    m_ui->PlayAnimation("Unlisted", count);
    m_ui->PlayAnimation("intro", count); // names are exact
    m_animator->SetEnabled(false);
    m_ui->PlayAnimation("Intro", count);
    m_animator->SetEnabled(true);
    // 0.6 s is three times Intro's length: a play that had started, or had been kept until the
    // animator came back on, would have run its action by now.
    Frames(30, 0.02);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(m_animator->GetCurrentStateInfo(0).IsName("Idle"), true);

    m_ui->PlayAnimation("Idle", count, 0.0f, /*checkIsPlayingFirst*/ true);
    // 1.2 s is longer than Idle's 1 s clip, so an action wrongly attached to the running state
    // would show.
    Frames(60, 0.02);
    EXPECT_EQ(called, 0) << "already current";
}

// Both plays name the same state, so the action has to belong to the play and not to the state's
// name.
TEST_F(UIAnimatorTest, ASecondPlayReplacesTheFirstsActionWhichNeverRuns)
{
    std::vector<std::string> calls;
    m_ui->PlayAnimation("Intro", [&] { calls.push_back("first"); });
    Frame();
    m_ui->PlayAnimation(
        "Intro", [&] { calls.push_back("second"); }, 0.0f);
    Frames(30, 0.02);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

TEST_F(UIAnimatorTest, AnEmptyClipFinishesOnTheFirstFrameItIsSeen)
{
    int finished = 0;
    m_ui->PlayAnimation("Empty", [&] { ++finished; });
    Frames(2); // seen playing
    EXPECT_EQ(finished, 0);
    Frame();
    EXPECT_EQ(finished, 1);
}

TEST_F(UIAnimatorTest, AStateTheControllerEntersByItselfIsTracked)
{
    m_animator->Play("Intro", 0, 0.0f); // not through the UI animator
    // One frame lets the animator switch and one lets the UI animator read the new state from it.
    Frames(2);
    EXPECT_EQ(m_ui->GetCurrentAnim(), "Intro");
}

TEST_F(UIAnimatorTest, ARelativeStateMovesByItsOffsetFromTheStartOfEachPlay)
{
    m_ui->ChangeAnimaState(2, "Slide");
    const_cast<UIAnimator::UIAnimState&>(m_ui->GetAnimationList()[2]).isPositionRelative = true;
    // Slide's own x ends at 10, so x must end at 15 and then at 30. The second start is not where
    // the first play ended, which shows that the base is taken anew for each play. Slide has no y
    // track, so y stays 1.
    for (float start : {5.0f, 20.0f})
    {
        SCOPED_TRACE(start);
        m_object->GetTransform()->SetLocalPosition(Engine::Vector3(start, 1.0f, 0.0f));
        m_ui->PlayAnimation("Slide");
        Frames(20, 0.02);
        EXPECT_NEAR(m_object->GetTransform()->LocalPosition().x, start + 10.0f, 1e-4f);
        EXPECT_NEAR(m_object->GetTransform()->LocalPosition().y, 1.0f, 1e-4f);
        // The state stays active after its end, so an offset added again each frame would push x
        // further here.
        Frames(5, 0.02);
        EXPECT_NEAR(m_object->GetTransform()->LocalPosition().x, start + 10.0f, 1e-4f) << "no drift";
    }
}

TEST_F(UIAnimatorTest, OverrideFirstPositionBlendsFromTheStartIntoTheAnimation)
{
    const_cast<UIAnimator::UIAnimState&>(m_ui->GetAnimationList()[2]).overrideFirstPosition = true;
    m_object->GetTransform()->SetLocalPosition(Engine::Vector3(-10.0f, 0.0f, 0.0f));
    m_ui->PlayAnimation("Slide");
    Frames(6, 0.02); // about half way
    // Reading the time from the animator keeps the expected value independent of the exact frame
    // of the switch. At c = 0.5 the clip gives 5 and the start has half its weight: 5 + (-10 - 5)
    // * 0.5 = -2.5.
    const float c = m_animator->GetCurrentStateInfo(0).normalizedTime;
    ASSERT_GT(c, 0.2f);
    ASSERT_LT(c, 0.8f);
    const float animated = 10.0f * c;
    EXPECT_NEAR(m_object->GetTransform()->LocalPosition().x, animated + (-10.0f - animated) * (1.0f - c),
                0.05f);
    Frames(20, 0.02);
    EXPECT_NEAR(m_object->GetTransform()->LocalPosition().x, 10.0f, 1e-4f)
        << "the animated position at the end";
}

TEST_F(UIAnimatorTest, TheListIsEditedByNameAndIndex)
{
    m_ui->AddState("Intro");
    EXPECT_EQ(m_ui->GetAnimationList().size(), 4u) << "no duplicate";
    m_ui->ChangeAnimaState(1, "Outro");
    EXPECT_TRUE(m_ui->HasAnimationStateWithName("Outro"));
    EXPECT_FALSE(m_ui->HasAnimationStateWithName("Intro"));
    EXPECT_NE(m_ui->GetAnimStateFromAnimationNameHash(static_cast<int32_t>(Engine::StringHash("Outro"))),
              nullptr);
    // With four entries the valid indexes are 0 to 3; one past the end and a negative index both
    // throw and do not grow the list.
    EXPECT_THROW(m_ui->ChangeAnimaState(4, "x"), std::out_of_range);
    EXPECT_THROW(m_ui->ChangeAnimaState(-1, "x"), std::out_of_range);
}
} // namespace

namespace
{
// Disabling the object stops the animator; enabling it again resumes the active state where it
// was (m_continueAnimationOnEnable), with the animator on (m_turnOnAnimatorOnEnable).
TEST_F(UIAnimatorTest, ReEnablingResumesTheActiveStateWhereItWas)
{
    m_ui->PlayAnimation("Slide");
    Frames(6, 0.02);
    const float shown = m_ui->CurrentClipTime();
    // A play from the start would be near 0.1 after the two frames below (entered at 0, then 0.02
    // of 0.2 s), so the time must be beyond that for the last check to tell resuming from
    // restarting.
    ASSERT_GT(shown, 0.1f);
    m_object->SetActive(false);
    EXPECT_FALSE(m_animator->Enabled());
    m_object->SetActive(true);
    EXPECT_TRUE(m_animator->Enabled());
    Frames(2, 0.02);
    EXPECT_EQ(m_ui->GetCurrentAnim(), "Slide");
    EXPECT_GE(m_animator->GetCurrentStateInfo(0).normalizedTime, shown) << "not from the start";
}
} // namespace
