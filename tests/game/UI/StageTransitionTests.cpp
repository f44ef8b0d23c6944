// The main scene's covers and colours, played through the real flow: the loading cover goes
// once the first stage is built, the stage fade covers the screen at once when a finished
// stage is taken away and fades out over its time once the next one is built, and each level
// takes its palette's sky and sun.

#include "game/Flow/FlowTestWorld.h"

#include "framework/gameplay/Widgets/FadeWidget.h"
#include "game/UI/StageTransition.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/scene/World.h"
#include "platform/ui/CanvasGroup.h"

namespace
{

class StageTransitionTest : public Squad::Testing::FlowTestWorld
{
protected:
    Engine::GameObject* Fade() const
    {
        for (const auto& object : Engine::World::Get().Objects())
            if (!object->IsTemplate() && object->GetComponent<MWGameplay::FadeWidget>())
                return object.get();
        return nullptr;
    }
    static float FadeAlpha(Engine::GameObject* fade)
    {
        return fade->GetComponent<Engine::CanvasGroup>()->Alpha();
    }
    static void ExpectColour(const Engine::Color& actual, const Engine::Color& expected)
    {
        EXPECT_NEAR(actual.r, expected.r, 1e-5f);
        EXPECT_NEAR(actual.g, expected.g, 1e-5f);
        EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    }
    static Engine::Light* Sun() { return Engine::World::Get().Find("Sun")->GetComponent<Engine::Light>(); }
};

TEST_F(StageTransitionTest, CoversComeAndGoWithTheStagesAndEachLevelTakesItsColours)
{
    StartMainScene();
    Frame();
    EXPECT_EQ(World().Find("Splash"), nullptr) << "the loading cover went with the first stage";
    Engine::GameObject* fade = Fade();
    ASSERT_NE(fade, nullptr);
    EXPECT_FALSE(fade->ActiveSelf()) << "no cover while the first stage shows";
    ExpectColour(Engine::Camera::Main()->BackgroundColor(), Engine::Color(0.53f, 0.72f, 0.86f, 1.0f));
    EXPECT_FLOAT_EQ(Sun()->Intensity(), 1.1f);

    for (int stage = 0; stage < 2; ++stage)
    {
        SCOPED_TRACE(stage);
        PlayStageToTheEnd();
        PressReward();
        EXPECT_TRUE(fade->ActiveSelf()) << "covered as the stage goes";
        EXPECT_FLOAT_EQ(FadeAlpha(fade), 1.0f);
        RunUntilStageLoaded();
        Frame();
        EXPECT_TRUE(fade->ActiveSelf());
        EXPECT_LT(FadeAlpha(fade), 1.0f) << "fading out";
        RunSeconds(0.5);
        EXPECT_FALSE(fade->ActiveSelf()) << "uncovered after 450 ms";
    }
    // Level 1 (the third stage) has the second palette.
    EXPECT_EQ(Progress().GetCurrentLevel(), 1);
    ExpectColour(Engine::Camera::Main()->BackgroundColor(), Engine::Color(0.67f, 0.76f, 0.82f, 1.0f));
    ExpectColour(Sun()->GetColor(), Engine::Color(1.0f, 0.88f, 0.68f, 1.0f));
    EXPECT_FLOAT_EQ(Sun()->Intensity(), 1.15f);
}

TEST_F(StageTransitionTest, ACoverWhoseStageNeverArrivesLiftsAfterItsLongestTime)
{
    StartMainScene();
    Engine::GameObject* fade = Fade();
    ASSERT_NE(fade, nullptr);
    GameplayEvents::SendRestartGameEvent(); // as if a stage went and none followed
    ASSERT_TRUE(fade->ActiveSelf());
    RunSeconds(4.0);
    EXPECT_TRUE(fade->ActiveSelf());
    RunSeconds(1.6);
    EXPECT_FALSE(fade->ActiveSelf());
}

} // namespace
