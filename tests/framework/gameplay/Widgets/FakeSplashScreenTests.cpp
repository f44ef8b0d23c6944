// The loading cover: opaque from its creation, gone at the end of the frame in which the level
// is announced as generated (the announcement itself goes on safely), and no longer listening
// once gone.

#include "support/TestWorld.h"

#include "framework/gameplay/Events/GameplayEvents.h"
#include "framework/gameplay/Widgets/FakeSplashScreen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace
{

class FakeSplashScreenTest : public Squad::Testing::TestWorld
{
};

TEST_F(FakeSplashScreenTest, ItCoversUntilTheLevelIsGeneratedThenGoes)
{
    Engine::GameObject* cover = World().CreateDormantGameObject(World().ActiveScene(), "Splash");
    auto* group = cover->AddComponent<Engine::CanvasGroup>();
    group->SetAlpha(0.0f);
    cover->AddComponent<MWGameplay::FakeSplashScreen>()->SetCanvasGroup(group);
    World().FinishConstruction(cover);
    const Engine::Ref<Engine::GameObject> handle(cover);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_EQ(GameplayEvents::LevelGeneratedEvent.Count(), 1u);

    Frames(5);
    EXPECT_TRUE(handle.IsAlive()) << "nothing else removes it";
    int later = 0;
    GameplayEvents::LevelGeneratedEvent.Subscribe([&] { ++later; });
    GameplayEvents::SendLevelGeneratedEvent();
    EXPECT_EQ(later, 1) << "the listeners after it are still called";
    EXPECT_TRUE(handle.IsAlive()) << "until the frame ends";
    Frame();
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_EQ(GameplayEvents::LevelGeneratedEvent.Count(), 1u) << "only the later listener is left";
}

} // namespace
