// The game holds still while the window is in the background or minimised: game time stops and
// comes back at the scale it had, unless something else set the scale meanwhile.

#include "support/TestWorld.h"

#include "game/Flow/FocusPause.h"
#include "platform/app/Application.h"
#include "platform/scene/Time.h"

#include <gtest/gtest.h>

namespace
{
using Engine::Application;
using Engine::Time;

class FocusPauseTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        m_pause = Engine::GameObject::Create("FocusPause")->AddComponent<FocusPause>();
        Frame();
    }

    FocusPause* m_pause = nullptr;
};

TEST_F(FocusPauseTest, LosingFocusStopsGameTimeAndRegainingItRestoresTheScale)
{
    Time::SetTimeScale(0.5f);
    Application::SetFocused(false);
    EXPECT_TRUE(m_pause->IsHolding());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    const float before = Time::Elapsed();
    Frames(10);
    EXPECT_EQ(Time::Elapsed(), before) << "no game time passes in the background";
    EXPECT_GT(Time::UnscaledElapsed(), before);

    Application::SetFocused(true);
    EXPECT_FALSE(m_pause->IsHolding());
    EXPECT_EQ(Time::TimeScale(), 0.5f);
    Frame();
    EXPECT_GT(Time::Elapsed(), before);
}

TEST_F(FocusPauseTest, HeldWhileEitherTheFocusIsGoneOrTheWindowIsMinimised)
{
    Application::SetFocused(false);
    Application::SetPaused(true);
    Application::SetFocused(true);
    EXPECT_TRUE(m_pause->IsHolding()) << "still minimised";
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    Application::SetPaused(false);
    EXPECT_FALSE(m_pause->IsHolding());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(FocusPauseTest, AScaleSetDuringTheHoldIsKeptAndDestroyingReleasesTheHold)
{
    Application::SetFocused(false);
    Time::SetTimeScale(2.0f); // say, a capture tool speeding the game up
    Application::SetFocused(true);
    EXPECT_EQ(Time::TimeScale(), 2.0f);

    Time::SetTimeScale(1.0f);
    Application::SetFocused(false);
    World().DestroyImmediate(m_pause->GetGameObject());
    EXPECT_EQ(Time::TimeScale(), 1.0f) << "no hold outlives the component";
}

} // namespace
