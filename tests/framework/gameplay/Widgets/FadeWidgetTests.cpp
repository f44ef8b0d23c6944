// The fader: alpha and background colour from start to end over the fade time at fixed steps,
// the callback after the end, FADE_OUT hiding the object, an override of 0 meaning no time, a
// new fade replacing a running one (whose callback never comes), and an interrupted fade ending
// at its end values.

#include "support/TestWorld.h"

#include "framework/gameplay/Widgets/FadeWidget.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"

#include <vector>

namespace
{
using FadeAction = MWGameplay::FadeWidget::FadeAction;
using MWGameplay::FadeWidget;
using MWGameplay::MWEase;

// The two greys differ only in alpha, so the image's alpha alone tells which end of a fade the
// background has reached: 1 after a fade-in, 0 after a fade-out.
const Engine::Color FADE_OPAQUE_GREY{0.2f, 0.2f, 0.2f, 1.0f};
const Engine::Color FADE_CLEAR_GREY{0.2f, 0.2f, 0.2f, 0.0f};

// The two pointers are null until Make() fills them, so Alpha() and m_image may be used only after
// it.
class FadeWidgetTest : public Squad::Testing::TestWorld
{
protected:
    // A fader on `Cover` (canvas group and background image) that starts with `onStart`.
    FadeWidget* Make(FadeAction onStart = FadeAction::FADE_IN, int32_t fadeTimeMs = 100)
    {
        // The object stays dormant while it is put together, so the colours, image, fade time and
        // start action are all in place before FinishConstruction brings the fader to life.
        Engine::GameObject* cover = World().CreateDormantGameObject(World().ActiveScene(), "Cover");
        m_group = cover->AddComponent<Engine::CanvasGroup>();
        m_image = cover->AddComponent<Engine::UiImage>();
        auto* fade = cover->AddComponent<FadeWidget>();
        fade->SetColors(FADE_OPAQUE_GREY, FADE_CLEAR_GREY);
        fade->SetBackgroundImage(m_image);
        fade->SetFadeTimeMs(fadeTimeMs);
        fade->SetFadeActionOnStart(onStart);
        World().FinishConstruction(cover);
        return fade;
    }
    float Alpha() const { return m_group->Alpha(); }

    Engine::CanvasGroup* m_group = nullptr;
    Engine::UiImage* m_image = nullptr;
};

TEST_F(FadeWidgetTest, AFadeInRisesLinearlyOverItsTimeThenCallsBack)
{
    // With NOTHING as the start action, the only fade that runs is the one asked for below.
    FadeWidget* fade = Make(FadeAction::NOTHING);
    Frame(); // the start action hides it
    EXPECT_FALSE(fade->GetGameObject()->ActiveSelf());
    int calls = 0;
    fade->Fade(
        FadeAction::FADE_IN, [&] { ++calls; }, MWEase::Type::LINEAR);
    EXPECT_TRUE(fade->GetGameObject()->ActiveSelf());
    std::vector<float> alphas;
    for (int i = 0; i < 6; ++i)
    {
        // The alpha is read before the frame is stepped, so entry 0 comes from the Fade call
        // itself and entry 4 from the fourth frame: 0.2 + 4 x 0.2 = 1.
        alphas.push_back(Alpha());
        Frame(0.02);
    }
    // The first value already counts the frame it starts in (0.02 of 0.1 s).
    const std::vector<float> expected{0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f};
    ASSERT_EQ(alphas.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(alphas[i], expected[i], 1e-4f) << "step " << i;
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(fade->IsFading());
    EXPECT_NEAR(m_image->GetColor().a, 1.0f, 1e-5f);
    // More frames after the end show that the callback is not repeated.
    Frames(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(FadeWidgetTest, AFadeOutWithAZeroOverrideTakesNoTimeAndHidesTheObject)
{
    FadeWidget* fade = Make(FadeAction::FADE_IN, 500);
    // 500 ms takes 25 frames of 0.02 s, so 40 frames leave the starting fade-in finished.
    Frames(40);
    ASSERT_NEAR(Alpha(), 1.0f, 1e-5f);
    int calls = 0;
    // The 0 replaces the 500 ms set in Make(). The end alpha is there as soon as the call returns,
    // while the callback and the hiding are checked after one more frame.
    fade->Fade(
        FadeAction::FADE_OUT, [&] { ++calls; }, MWEase::Type::NONE, 0, false);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f) << "the end value at the first step";
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(fade->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(m_image->GetColor().a, 0.0f);
}

TEST_F(FadeWidgetTest, ANewFadeRestartsFromItsOwnStartAndTheFirstCallbackNeverComes)
{
    FadeWidget* fade = Make(FadeAction::FADE_IN, 200);
    // Three frames of 0.02 s fall well short of 200 ms, so the fade-in is still under way when it
    // is replaced.
    Frames(3);
    ASSERT_GT(Alpha(), 0.0f);
    ASSERT_LT(Alpha(), 1.0f);
    int first = 0;
    int second = 0;
    // No frame passes between these two calls, so the second fade takes over while the first still
    // has its callback to make.
    fade->Fade(FadeAction::FADE_IN, [&] { ++first; });
    fade->Fade(
        FadeAction::FADE_OUT, [&] { ++second; }, MWEase::Type::LINEAR, 100);
    // The first step counts 0.02 of 0.1 s, so alpha is 1 - 0.2 = 0.8.
    EXPECT_NEAR(Alpha(), 0.8f, 1e-4f) << "from 1, not from where the fade-in was";
    Frames(10);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(fade->GetGameObject()->ActiveSelf());
}

TEST_F(FadeWidgetTest, NothingHidesAtOnceWithoutTheCallbackAndUnknownActionsDoNothing)
{
    FadeWidget* fade = Make(FadeAction::FADE_IN, 100);
    Frames(10);
    int calls = 0;
    // This comes before NOTHING because it must find the object shown and opaque to prove that it
    // changes neither.
    fade->Fade(static_cast<FadeAction>(7), [&] { ++calls; });
    EXPECT_TRUE(fade->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    // The object is hidden and its alpha cleared inside the call, with no frame needed. The frames
    // afterwards only give a callback time to show up.
    fade->Fade(FadeAction::NOTHING, [&] { ++calls; });
    EXPECT_FALSE(fade->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    Frames(5);
    EXPECT_EQ(calls, 0);
}

TEST_F(FadeWidgetTest, AFadeCutShortByDeactivationSettlesAtItsEnd)
{
    FadeWidget* fade = Make(FadeAction::NOTHING, 1000);
    Frame();
    fade->Fade(FadeAction::FADE_IN);
    Frames(5);
    ASSERT_LT(Alpha(), 0.5f);
    // Alpha is read straight after this with no frame between, so the jump to the end values has
    // to happen during the deactivation itself.
    fade->GetGameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(m_image->GetColor().a, 1.0f);
    EXPECT_FALSE(fade->IsFading());
    fade->GetGameObject()->SetActive(true);
    Frames(3);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "nothing resumes";
}

TEST_F(FadeWidgetTest, AFadeAskedForBeforeTheFirstUpdateFindsItsGroup)
{
    // Unlike Make(), this object is active from the start and no frame is run, so the fader must
    // have its group without waiting for an update. It also has to manage with no image and an
    // empty callback.
    Engine::GameObject* cover = Engine::GameObject::Create("Cover");
    auto* group = cover->AddComponent<Engine::CanvasGroup>();
    auto* fade = cover->AddComponent<FadeWidget>();
    fade->SetFadeActionOnStart(FadeAction::FADE_IN);
    fade->Fade(FadeAction::FADE_OUT, {}, MWEase::Type::LINEAR, 0);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
}

} // namespace
