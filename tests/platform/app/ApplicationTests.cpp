/*
 * Drives the static Application calls for focus, pause and quit and checks who hears of them, and
 * how often. Listener components write one word per callback into a log shared by the tests, which
 * SetUp clears so that whole sequences can be compared. The tests that reset the world hand it the
 * fixture's clock again before they go on.
 */
#include "support/TestWorld.h"

#include "platform/app/Application.h"
#include "platform/scene/Behaviour.h"

#include <string>
#include <vector>

using namespace Engine;

namespace
{
std::vector<std::string> g_heard;

class Listener : public Behaviour
{
protected:
    void OnApplicationFocus(bool focused) override { g_heard.push_back(focused ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { g_heard.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { g_heard.push_back("quit"); }
};

class ApplicationTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        g_heard.clear();
    }
};

TEST_F(ApplicationTest, NotificationsReachLiveBehavioursAndListenersOncePerChange)
{
    GameObject::Create("a")->AddComponent<Listener>();
    GameObject* off = GameObject::Create("off");
    off->AddComponent<Listener>();
    // Inactive objects must hear nothing: if this listener were reached, its words would appear in
    // the log a second time.
    off->SetActive(false);
    int events = 0;
    Application::focusChanged.Subscribe([&events](bool) { ++events; });

    Application::SetFocused(false);
    Application::SetFocused(false); // no change, nothing sent
    Application::SetPaused(true);
    Application::SetPaused(false);
    Application::SetFocused(true);
    Application::NotifyQuitting();
    Application::NotifyQuitting();

    EXPECT_EQ(g_heard, (std::vector<std::string>{"blur", "pause", "resume", "focus", "quit"}));
    // Two of the three SetFocused calls change the state, true to false and back to true. Pause
    // and quit do not count here.
    EXPECT_EQ(events, 2);
}

TEST_F(ApplicationTest, ResetClearsStateAndListeners)
{
    int events = 0;
    Application::focusChanged.Subscribe([&events](bool) { ++events; });
    Application::SetFocused(false);
    Application::Quit();
    World().Reset();
    World().SetClock(&m_clock);
    EXPECT_TRUE(Application::IsFocused());
    EXPECT_FALSE(Application::IsQuitRequested());
    // The reset put focus back to true, so this is a real change; a surviving subscriber would
    // raise the count to 2.
    Application::SetFocused(false);
    EXPECT_EQ(events, 1); // the listener went with the reset
}

TEST_F(ApplicationTest, EveryResetRestoresTheStartUpState)
{
    // Twice over: the state is put back by a hook the world keeps across its resets.
    for (int round = 1; round <= 2; ++round)
    {
        GameObject::Create("listener")->AddComponent<Listener>();
        Application::SetFocused(false);
        Application::SetPaused(true);
        Application::Quit();
        Application::NotifyQuitting();
        World().Reset();
        World().SetClock(&m_clock);

        EXPECT_TRUE(Application::IsFocused()) << "round " << round;
        EXPECT_FALSE(Application::IsPaused()) << "round " << round;
        EXPECT_FALSE(Application::IsQuitRequested()) << "round " << round;
        // Drops the words logged before the reset, leaving one "quit" from the new listener to
        // compare.
        g_heard.clear();
        GameObject::Create("listener")->AddComponent<Listener>();
        Application::NotifyQuitting(); // sent once per reset, not once per process
        EXPECT_EQ(g_heard, std::vector<std::string>{"quit"}) << "round " << round;
        g_heard.clear();
    }
}

} // namespace
