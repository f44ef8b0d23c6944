// The time stopper: game time stands still while one exists (unscaled time goes on), each
// remembers the scale it found, and time comes back to the first one's scale only when the
// last one goes, whichever order they go in.

#include "support/TestWorld.h"

#include "framework/gameplay/Behaviours/TimeStopper.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

namespace
{

class TimeStopperTest : public Squad::Testing::TestWorld
{
protected:
    TimeStopper* Make(const char* name)
    {
        return Engine::GameObject::Create(name)->AddComponent<TimeStopper>();
    }
};

TEST_F(TimeStopperTest, GameTimeStandsStillWhileAStopperExists)
{
    Engine::Time::SetTimeScale(0.5f);
    Frame();
    TimeStopper* stopper = Make("Stop");
    EXPECT_FLOAT_EQ(stopper->TimeScale(), 0.5f);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.0f);
    const float gameTime = Engine::Time::Elapsed();
    const float realTime = Engine::Time::UnscaledElapsed();
    Engine::Time::SetTimeScale(1.0f); // somebody else restarts time: the next frame stops it again
    Frames(5);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_NEAR(Engine::Time::Elapsed(), gameTime, 0.021f) << "at most the frame before the stopper's update";
    EXPECT_NEAR(Engine::Time::UnscaledElapsed(), realTime + 0.1f, 1e-4f);

    Engine::Destroy(stopper->GetGameObject());
    Frame();
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.5f);
    EXPECT_EQ(TimeStopper::ActiveCount(), 0);
}

struct TwoStoppersCase
{
    const char* name;
    bool firstGoesFirst;
};

class TwoTimeStoppersTest : public TimeStopperTest, public ::testing::WithParamInterface<TwoStoppersCase>
{
};

TEST_P(TwoTimeStoppersTest, TimeComesBackOnlyWithTheLastAndToTheFirstOnesScale)
{
    Engine::Time::SetTimeScale(0.75f);
    TimeStopper* first = Make("First");
    TimeStopper* second = Make("Second");
    EXPECT_FLOAT_EQ(first->TimeScale(), 0.75f);
    EXPECT_FLOAT_EQ(second->TimeScale(), 0.0f) << "the second finds time already stopped";
    Frame();

    TimeStopper* goesFirst = GetParam().firstGoesFirst ? first : second;
    TimeStopper* goesLast = GetParam().firstGoesFirst ? second : first;
    Engine::Destroy(goesFirst->GetGameObject());
    Frames(2);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.0f) << "one stopper is left";
    EXPECT_EQ(TimeStopper::ActiveCount(), 1);
    Engine::Destroy(goesLast->GetGameObject());
    Frame();
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.75f);
}

INSTANTIATE_TEST_SUITE_P(Orders, TwoTimeStoppersTest,
                         ::testing::Values(TwoStoppersCase{"FirstCreatedGoesFirst", true},
                                           TwoStoppersCase{"SecondCreatedGoesFirst", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
