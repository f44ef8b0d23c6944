// The timed removal: counted from creation or from the first update, in game time, with a time
// of 0 removing the object at the end of that same frame.

#include "support/TestWorld.h"

#include "framework/gameplay/Behaviours/KillMePlease.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

namespace
{

class KillMePleaseTest : public Squad::Testing::TestWorld
{
protected:
    // A dormant object gets its fields before it wakes, as authored data does.
    Engine::Ref<Engine::GameObject> Make(bool onAwake, float killTime)
    {
        Engine::GameObject* object = World().CreateDormantGameObject(World().ActiveScene(), "Doomed");
        auto* kill = object->AddComponent<MWGameplay::KillMePlease>();
        kill->SetOnAwake(onAwake);
        kill->SetKillTime(killTime);
        World().FinishConstruction(object);
        return Engine::Ref<Engine::GameObject>(object);
    }
};

struct KillCase
{
    const char* name;
    bool onAwake;
    float killTime;
    int framesAlive; // whole frames of 0.1 s survived after the frame it was made in
};

class KillMePleaseTimingTest : public KillMePleaseTest, public ::testing::WithParamInterface<KillCase>
{
};

TEST_P(KillMePleaseTimingTest, TheObjectGoesAfterItsTime)
{
    const KillCase& c = GetParam();
    Frame(0.1);
    const Engine::Ref<Engine::GameObject> doomed = Make(c.onAwake, c.killTime);
    Frame(0.1); // the frame of its first update (and, at 0, of its removal when counted from it)
    int alive = 0;
    while (doomed.IsAlive() && alive < 50)
    {
        Frame(0.1);
        ++alive;
    }
    EXPECT_EQ(alive, c.framesAlive);
}

INSTANTIATE_TEST_SUITE_P(Cases, KillMePleaseTimingTest,
                         ::testing::Values(KillCase{"ZeroFromCreation", true, 0.0f, 0},
                                           KillCase{"ZeroFromFirstUpdate", false, 0.0f, 0},
                                           KillCase{"HalfSecondFromCreation", true, 0.45f, 4},
                                           KillCase{"HalfSecondFromFirstUpdate", false, 0.45f, 5},
                                           KillCase{"NegativeCountsAsZero", true, -1.0f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KillMePleaseTest, AZeroTimeRemovesTheObjectAtTheEndOfItsOwnFrame)
{
    Frame();
    Engine::Ref<Engine::GameObject> doomed = Make(true, 0.0f);
    EXPECT_TRUE(doomed.IsAlive()) << "it works until the frame ends";
    Frame();
    EXPECT_FALSE(doomed.IsAlive());
}

TEST_F(KillMePleaseTest, GameTimeCountsSoAStoppedClockHoldsTheRemoval)
{
    const Engine::Ref<Engine::GameObject> doomed = Make(true, 0.2f);
    Engine::Time::SetTimeScale(0.0f);
    Frames(20, 0.1);
    EXPECT_TRUE(doomed.IsAlive());
    Engine::Time::SetTimeScale(1.0f);
    Frames(4, 0.1);
    EXPECT_FALSE(doomed.IsAlive());
}

} // namespace
