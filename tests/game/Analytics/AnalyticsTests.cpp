// The first scene's analytics component sets the target frame rate when it wakes; a world reset
// puts it back to the display's pace.

#include "support/TestWorld.h"

#include "game/Analytics/Analytics.h"
#include "platform/app/Application.h"

#include <gtest/gtest.h>

namespace
{
using AnalyticsComponentTest = Squad::Testing::TestWorld;

TEST_F(AnalyticsComponentTest, WakingSetsTheTargetFrameRateUntilTheNextReset)
{
    EXPECT_EQ(Engine::Application::TargetFrameRate(), -1);
    Engine::GameObject::Create("Analytics")->AddComponent<Analytics>();
    EXPECT_EQ(Engine::Application::TargetFrameRate(), Analytics::TARGET_FRAME_RATE);

    Engine::Application::SetTargetFrameRate(0);
    EXPECT_EQ(Engine::Application::TargetFrameRate(), -1) << "0 or less: the display's pace";
    Engine::Application::SetTargetFrameRate(30);
    World().Reset();
    EXPECT_EQ(Engine::Application::TargetFrameRate(), -1);
}
} // namespace
