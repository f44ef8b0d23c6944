// Frame time and fixed steps: deltaTime is the real frame time clamped to maximumDeltaTime, times
// the time scale; the fixed steps of a frame are as many whole fixedDeltaTime steps as the
// accumulated deltaTime holds, and the remainder carries over to the next frame.

#include "support/TestWorld.h"

#include "platform/scene/Behaviour.h"
#include "platform/scene/Time.h"

#include <string>
#include <vector>

using namespace Engine;

namespace
{

class StepCounter : public Behaviour
{
public:
    int fixedSteps = 0;
    float updateDeltaTime = -1.0f;
    std::vector<std::string> problems; // what a fixed step saw that it should not have

protected:
    void FixedUpdate() override
    {
        ++fixedSteps;
        if (!Time::InFixedStep())
            problems.push_back("not in a fixed step");
        if (Time::DeltaTime() != Time::FixedDeltaTime())
            problems.push_back("deltaTime " + std::to_string(Time::DeltaTime()) + " in a fixed step");
    }
    void Update() override { updateDeltaTime = Time::DeltaTime(); }
};

class FrameTimeTest : public Squad::Testing::TestWorld
{
protected:
    // A counter that has started: a behaviour's first fixed step comes in the frame after the one
    // that starts it, so a frame of no time starts it here.
    StepCounter* StartedCounter()
    {
        auto* counter = GameObject::Create("counter")->AddComponent<StepCounter>();
        Frame(0.0);
        EXPECT_EQ(counter->fixedSteps, 0);
        return counter;
    }
};

TEST_F(FrameTimeTest, FixedStepsPerFrameCarryTheRemainder)
{
    struct Case
    {
        const char* name;
        float fixedDeltaTime;
        float timeScale;
        std::vector<double> frames;
        std::vector<int> stepsPerFrame;
    };
    const Case cases[] = {
        {"one step a frame", 0.02f, 1.0f, {0.02, 0.02, 0.02}, {1, 1, 1}},
        {"two steps and a remainder", 0.02f, 1.0f, {0.05, 0.05, 0.05}, {2, 3, 2}},
        {"short frames add up", 0.02f, 1.0f, {0.01, 0.01, 0.01, 0.01}, {0, 1, 0, 1}},
        {"a longer fixed step", 0.03f, 1.0f, {0.05, 0.05}, {1, 2}},
        {"half speed", 0.02f, 0.5f, {0.05, 0.05, 0.05}, {1, 1, 1}},
        {"time stopped", 0.02f, 0.0f, {0.05, 0.05}, {0, 0}},
    };
    for (const Case& c : cases)
    {
        World().Reset();
        World().SetClock(&m_clock);
        Time::SetFixedDeltaTime(c.fixedDeltaTime);
        Time::SetTimeScale(c.timeScale);
        StepCounter* counter = StartedCounter();
        std::vector<int> steps;
        int total = 0;
        for (double dt : c.frames)
        {
            const int before = counter->fixedSteps;
            Frame(dt);
            steps.push_back(counter->fixedSteps - before);
            total += steps.back();
        }
        EXPECT_EQ(steps, c.stepsPerFrame) << c.name;
        EXPECT_NEAR(Time::FixedTime(), total * c.fixedDeltaTime, 1e-5) << c.name;
        EXPECT_EQ(counter->problems, std::vector<std::string>{}) << c.name;
    }
}

TEST_F(FrameTimeTest, DeltaTimeIsTheClampedRealTimeTimesTheScaleAndBoundsTheFixedSteps)
{
    struct Case
    {
        const char* name;
        double realDeltaTime;
        float maximumDeltaTime;
        float timeScale;
        float expectedDeltaTime;
        int expectedFixedSteps; // at the default 0.02 s step
    };
    const Case cases[] = {
        {"under the maximum", 0.05, 1.0f / 3.0f, 1.0f, 0.05f, 2},
        {"clamped", 1.0, 0.1f, 1.0f, 0.1f, 5},
        {"clamped, then slowed", 1.0, 0.1f, 0.5f, 0.05f, 2},
        {"clamped, then sped up", 1.0, 0.1f, 2.0f, 0.2f, 10},
        {"a long stall at the default maximum", 5.0, 1.0f / 3.0f, 1.0f, 1.0f / 3.0f, 16},
        {"time stopped", 0.05, 0.1f, 0.0f, 0.0f, 0},
    };
    for (const Case& c : cases)
    {
        World().Reset();
        World().SetClock(&m_clock);
        Time::SetMaximumDeltaTime(c.maximumDeltaTime);
        Time::SetTimeScale(c.timeScale);
        StepCounter* counter = StartedCounter();
        const float elapsedBefore = Time::Elapsed();
        const float unscaledBefore = Time::UnscaledElapsed();

        Frame(c.realDeltaTime);

        EXPECT_FLOAT_EQ(counter->updateDeltaTime, c.expectedDeltaTime) << c.name;
        EXPECT_FLOAT_EQ(Time::DeltaTime(), c.expectedDeltaTime) << c.name;
        EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), static_cast<float>(c.realDeltaTime)) << c.name;
        EXPECT_NEAR(Time::Elapsed() - elapsedBefore, c.expectedDeltaTime, 1e-5) << c.name;
        EXPECT_NEAR(Time::UnscaledElapsed() - unscaledBefore, c.realDeltaTime, 1e-5) << c.name;
        EXPECT_EQ(counter->fixedSteps, c.expectedFixedSteps) << c.name;
    }
}

} // namespace
