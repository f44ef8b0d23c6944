// The full-screen fade: one whole fade at a time with its callbacks in order, the two halves,
// and a fade that has no animation to play going on at once.

#include "support/TestWorld.h"

#include "framework/core/PopUps/PopUpBase.h"
#include "framework/core/UI/UIAnimator.h"
#include "framework/gameplay/PopUps/PopUpFullScreenFade.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/EngineComponents.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using MWGameplay::PopUpFullScreenFade;

// Builds fades on a small hand-made controller, so the timing of the tests depends on the clip
// lengths given here and not on authored assets.
class PopUpFullScreenFadeTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        Engine::RegisterEngineComponents();
        // The fixture keeps ownership and the animators get a plain pointer. Each fade clip lasts
        // 0.1 s, which is about five frames of 0.02 s.
        m_controller = std::make_unique<Engine::AnimatorController>(
            std::vector<Engine::AnimatorLayer>{Engine::AnimatorLayer{
                .states = {Engine::AnimatorState{.name = "Idle", .clipLength = 1.0f, .loop = true},
                           Engine::AnimatorState{.name = "FadeIn", .clipLength = 0.1f},
                           Engine::AnimatorState{.name = "FadeOut", .clipLength = 0.1f}}}},
            std::vector<Engine::AnimatorParameter>{});
    }

    // Builds a model in the template scene and returns the popup that ShowPopup gives for it. With
    // animated set to false the model gets neither animator, which leaves the fade nothing to
    // play.
    PopUpFullScreenFade* Make(bool animated = true)
    {
        Engine::GameObject* model = Engine::GameObject::CreateIn(Engine::World::TemplateScene(), "Fade");
        if (animated)
        {
            model->AddComponent<Engine::Animator>()->SetController(m_controller.get());
            auto* ui = model->AddComponent<MWCore::UI::UIAnimator>();
            // These names have to match the state names of the controller made in SetUp.
            for (const char* state : {"Idle", "FadeIn", "FadeOut"})
                ui->AddState(state);
        }
        model->AddComponent<PopUpFullScreenFade>();
        return MWCore::UI::PopUpBase::ShowPopup(model->GetComponent<PopUpFullScreenFade>());
    }

    std::unique_ptr<Engine::AnimatorController> m_controller;
};

TEST_F(PopUpFullScreenFadeTest, AWholeFadeRunsOnceWithItsCallbacksInOrder)
{
    PopUpFullScreenFade* fade = Make();
    // The popup is expected to be destroyed by its own closing, so its end is checked through a
    // handle and not through the raw pointer.
    const Engine::Ref<PopUpFullScreenFade> handle(fade);
    Frame();
    std::vector<std::string> calls;
    fade->DoFade([&] { calls.push_back("covered"); }, [&] { calls.push_back("finished"); });
    // Asked for while the first fade is running, so it is dropped whole: neither of its callbacks
    // may show up in the list, now or later.
    fade->DoFade([&] { calls.push_back("second covered"); }, [&] { calls.push_back("second finished"); });
    EXPECT_TRUE(fade->IsDoingFade());
    // Stops at the first callback, which separates the two halves. The limit of 50 frames, one
    // second in all, makes a stuck fade fail the test instead of hanging it.
    for (int i = 0; i < 50 && calls.empty(); ++i)
        Frame(0.02);
    EXPECT_EQ(calls, std::vector<std::string>{"covered"}) << "covered, the fade-out still to come";
    for (int i = 0; i < 50 && calls.size() < 2; ++i)
        Frame(0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"covered", "finished"}));
    Frame();
    EXPECT_FALSE(handle.IsAlive()) << "closed (it has no outro)";
    EXPECT_EQ(MWCore::UI::PopUpBase::NumPopupsActive(), 0);
}

TEST_F(PopUpFullScreenFadeTest, TheHalvesAndAFadeWithoutAnimationGoOnAtOnce)
{
    PopUpFullScreenFade* fade = Make();
    Frame();
    int up = 0;
    fade->DoUpFade([&] { ++up; });
    // Ten frames of 0.02 s make 0.2 s, twice the clip length. The exact count of 1 also shows that
    // the callback does not repeat in the frames after the clip has ended.
    Frames(10, 0.02);
    EXPECT_EQ(up, 1);
    int down = 0;
    fade->DoDownFade([&] { ++down; }, false);
    Frames(10, 0.02);
    EXPECT_EQ(down, 1);
    EXPECT_EQ(MWCore::UI::PopUpBase::NumPopupsActive(), 0) << "removed without closing";

    PopUpFullScreenFade* still = Make(false);
    int done = 0;
    // The first callback is left empty, which the fade has to accept. No frame runs between this
    // call and the checks, so the second callback must have run inside DoFade itself.
    still->DoFade({}, [&] { ++done; });
    EXPECT_EQ(done, 1) << "nothing to wait for";
    EXPECT_TRUE(still->IsClosing());
}
} // namespace

#include "framework/core/CoreComponents.h"
#include "framework/gameplay/GameplayComponents.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/ui/CanvasGroup.h"

namespace
{
// The authored curtain covers the screen while the callback between the halves runs.
TEST_F(PopUpFullScreenFadeTest, TheAuthoredCurtainIsOpaqueBetweenTheHalves)
{
    // The authored prefab is loaded from the assets here, so the core and gameplay components are
    // registered as well as the engine ones from SetUp, and the asset root is set before the popup
    // is shown.
    MWCore::RegisterCoreComponents();
    MWGameplay::RegisterGameplayComponents();
    Engine::AssetDatabase::SetDefaultRoot();
    PopUpFullScreenFade* fade =
        MWCore::UI::PopUpBase::ShowPopup<PopUpFullScreenFade>(PopUpFullScreenFade::PREFAB_NAME);
    ASSERT_NE(fade, nullptr);
    Frame();
    auto* group = fade->GetGameObject()->GetComponent<Engine::CanvasGroup>();
    // Starts at a value that the final check rejects, so a callback that never runs cannot pass as
    // an opaque curtain.
    float alphaWhenCovered = -1.0f;
    bool finished = false;
    // The alpha is read inside the first callback because that is the moment that matters: by the
    // time the fade has finished, the second half has changed it.
    fade->DoFade([&] { alphaWhenCovered = group->Alpha(); }, [&] { finished = true; });
    for (int i = 0; i < 100 && !finished; ++i)
        Frame(0.02);
    EXPECT_TRUE(finished);
    EXPECT_FLOAT_EQ(alphaWhenCovered, 1.0f);
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);
}
} // namespace
