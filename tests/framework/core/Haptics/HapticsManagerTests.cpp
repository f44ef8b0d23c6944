// The haptics manager: the saved switch, the supported flag, single pulses, random-gap bursts
// in game or real time, and the selection pulse of a pressed button.

#include "support/CoreServices.h"
#include "tests/platform/ui/UiTestWorld.h"

#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Haptics/HapticsAccess.h"
#include "framework/core/Haptics/HapticsManager.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/scene/Time.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using MWHaptics::Haptics::HapticsManager;
using HapticType = HapticsManager::HapticType;

// Runs a haptics manager against a counting backend and checks which pulses reach it and when
// bursts complete. CountingHaptics appends the triggered types to a vector owned by the fixture,
// so the counts outlive a manager that a test destroys. MakeManager wires backend, manager and
// Atrium together, and the tests then run frames to let bursts and button presses proceed. The
// fixture's input source has to leave the input system before the world is torn down. A separate
// test at the end checks the Android backend against a fake view, without the fixture.
class CountingHaptics : public HapticsBase
{
public:
    CountingHaptics(bool supported, std::vector<int32_t>& pulses) : m_supported(supported), m_pulses(pulses)
    {
    }
    bool IsSupported() override { return m_supported; }
    // Records even when m_supported is false, so a count of 0 in an unsupported case shows that
    // the manager itself held the pulse back.
    void Trigger(int32_t type) override { m_pulses.push_back(type); }

private:
    bool m_supported;
    // A reference, not a copy: the backends of one test share the fixture's vector, which must
    // outlive them.
    std::vector<int32_t>& m_pulses;
};

class HapticsManagerTest : public Squad::Testing::UiTestWorld
{
protected:
    void SetUp() override
    {
        UiTestWorld::SetUp();
        // Made after the base set-up because it is given m_prefs, which the base class holds.
        m_services = std::make_unique<Squad::Testing::CoreServices>(m_prefs);
    }
    void TearDown() override
    {
        // Done while m_input still exists, since the input system was handed its address. Tests
        // that did not add the source come through here too.
        Engine::InputSystem::Get().RemoveSource(&m_input);
        UiTestWorld::TearDown();
    }

    HapticsManager* MakeManager(bool supported = true)
    {
        auto* manager = Engine::GameObject::Create("Haptics")->AddComponent<HapticsManager>();
        manager->Initialise(std::make_unique<CountingHaptics>(supported, m_pulses));
        // The button test depends on this: it reaches the manager through the Atrium, not through
        // the returned pointer.
        MWCore::Atrium::Instance().InitialiseHapticsAtrium(manager);
        return manager;
    }

    std::unique_ptr<Squad::Testing::CoreServices> m_services;
    std::vector<int32_t> m_pulses;
    Engine::ScriptedInputSource m_input;
};

TEST_F(HapticsManagerTest, TheSwitchIsSavedAndReadBackByTheNextManager)
{
    HapticsManager* first = MakeManager();
    EXPECT_TRUE(first->Enabled()) << "on by default";
    first->SetHapticsEnable(false);
    EXPECT_FALSE(m_services->Store().GetBool(HapticsManager::HAPTIC_ENABLED_KEY, {}, true));
    ASSERT_TRUE(m_services->Store().Save());

    // With the first manager gone and a new manager on by default, the false read from the second
    // has to come from the store.
    Engine::DestroyImmediate(first->GetGameObject());
    auto* second = Engine::GameObject::Create("Haptics again")->AddComponent<HapticsManager>();
    second->Initialise(std::make_unique<CountingHaptics>(true, m_pulses));
    EXPECT_FALSE(second->Enabled());
}

TEST_F(HapticsManagerTest, PulsesNeedSupportAndTheSwitchWhileBurstsStillComplete)
{
    struct Case
    {
        bool supported;
        bool enabled;
        // The total of both calls below: one pulse from Trigger and one from the burst of 1, so 2
        // when nothing holds them back.
        size_t pulses;
    };
    for (const Case c : {Case{true, true, 2u}, Case{true, false, 0u}, Case{false, true, 0u}})
    {
        SCOPED_TRACE(testing::Message() << "supported " << c.supported << " enabled " << c.enabled);
        // The vector belongs to the fixture, so pulses of the previous case would be counted
        // again.
        m_pulses.clear();
        // Built by hand instead of with MakeManager: this manager lasts for one case and is not
        // registered with the Atrium.
        auto* manager = Engine::GameObject::Create("Haptics")->AddComponent<HapticsManager>();
        manager->Initialise(std::make_unique<CountingHaptics>(c.supported, m_pulses));
        manager->SetHapticsEnable(c.enabled);
        EXPECT_EQ(manager->Supported(), c.supported);

        manager->Trigger(HapticType::HEAVY);
        int completed = 0;
        // A spacing of 0 leaves no gap to wait out, so the two frames below are enough for the
        // completion.
        manager->TriggerBurst(1, 0.0f, HapticType::LIGHT, false, [&] { ++completed; });
        Frames(2);
        EXPECT_EQ(m_pulses.size(), c.pulses);
        EXPECT_EQ(completed, 1) << "a burst that gives no pulse still completes";
        Engine::DestroyImmediate(manager->GetGameObject());
    }
}

TEST_F(HapticsManagerTest, ABurstGivesItsPulsesAtRandomGapsBelowTheSpacingThenCompletes)
{
    HapticsManager* manager = MakeManager();
    std::vector<double> pulseTimes;
    int completed = 0;
    double completedAt = 0.0;
    manager->TriggerBurst(3, 0.2f, HapticType::MEDIUM, false,
                          [&]
                          {
                              ++completed;
                              completedAt = Engine::Time::Elapsed();
                          });
    EXPECT_EQ(m_pulses.size(), 1u) << "the first pulse is at once";
    // Starts at 1, as the first pulse came inside the TriggerBurst call and its time is stored on
    // the next line.
    size_t seen = m_pulses.size();
    pulseTimes.push_back(Engine::Time::Elapsed());
    // At most 60 frames of 0.01 s, which is 0.6 s or three gaps of the full 0.2 s; completion ends
    // the loop sooner.
    for (int frame = 0; frame < 60 && completed == 0; ++frame)
    {
        Frame(0.01);
        // Gives each new pulse the time of the frame it was seen in, so pulseTimes stays in step
        // with m_pulses.
        for (; seen < m_pulses.size(); ++seen)
            pulseTimes.push_back(Engine::Time::Elapsed());
    }
    ASSERT_EQ(m_pulses.size(), 3u);
    EXPECT_EQ(m_pulses[0], static_cast<int32_t>(HapticType::MEDIUM));
    EXPECT_EQ(completed, 1);
    // A pulse is seen only once its frame has run, so a gap just under 0.2 s can measure one 0.01
    // s frame longer; the last 0.001 allows for rounding.
    for (size_t i = 1; i < pulseTimes.size(); ++i)
        EXPECT_LE(pulseTimes[i] - pulseTimes[i - 1], 0.2 + 0.011) << "gap " << i;
    EXPECT_GE(completedAt, pulseTimes.back()) << "onComplete follows the third gap";

    int atOnce = 0;
    // No frame runs before the check, so the callback has to come from within the call. The pulse
    // count stays at the 3 of the first burst.
    manager->TriggerBurst(0, 0.2f, HapticType::MEDIUM, false, [&] { ++atOnce; });
    EXPECT_EQ(atOnce, 1) << "an amount of 0 completes in the first step";
    EXPECT_EQ(m_pulses.size(), 3u);
}

TEST_F(HapticsManagerTest, ARealTimeBurstKeepsGoingWhileGameTimeIsFrozen)
{
    HapticsManager* manager = MakeManager();
    Engine::Time::SetTimeScale(0.0f);
    int scaledDone = 0;
    int realDone = 0;
    // The two bursts differ only in the real-time flag and run side by side, so the same frames
    // serve both.
    manager->TriggerBurst(2, 0.1f, HapticType::LIGHT, false, [&] { ++scaledDone; });
    manager->TriggerBurst(2, 0.1f, HapticType::LIGHT, true, [&] { ++realDone; });
    // 30 frames of 0.02 s make 0.6 s of real time, against at most 0.2 s for two gaps of up to 0.1
    // s.
    Frames(30, 0.02);
    EXPECT_EQ(realDone, 1);
    EXPECT_EQ(scaledDone, 0) << "game time stands still";
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(HapticsManagerTest, APressedButtonGivesASelectionPulseUnlessTaggedOrSwitchedOff)
{
    MakeManager();
    Engine::InputSystem::Get().AddSource(&m_input);
    Engine::UiImage* image = MakeImage("Button", MakeCanvas("Canvas")->GetGameObject(), Engine::Vector2(0.0f),
                                       Engine::Vector2(200, 80));
    image->GetGameObject()->AddComponent<Engine::Button>();
    const Engine::Vector2 centre(540.0f, 960.0f);
    // Input is scheduled by frame number, so the first press has to name a frame that has not run
    // yet.
    int64_t frame = Engine::Time::FrameCount() + 1;
    // One press takes two frames, down in the first and up in the second. With the counter
    // captured by reference, a press on frames 11 and 12 makes the next one use 13 and 14.
    auto press = [&](Engine::Vector2 at)
    {
        m_input.PointerDown(frame, 0, at);
        m_input.PointerUp(frame + 1, 0, at);
        Frames(2);
        frame += 2;
    };

    press(centre);
    ASSERT_EQ(m_pulses.size(), 1u);
    EXPECT_EQ(m_pulses[0], static_cast<int32_t>(HapticType::SELECTION));

    press(Engine::Vector2(10.0f, 10.0f));
    EXPECT_EQ(m_pulses.size(), 1u) << "a press on nothing";

    image->GetGameObject()->SetTag(std::string(HapticsManager::DONT_TRIGGER_HAPTIC_TAG));
    press(centre);
    EXPECT_EQ(m_pulses.size(), 1u) << "tagged";

    // Clears the tag so that only the switch can hold back the last press.
    image->GetGameObject()->SetTag("Untagged");
    MWCore::Atrium::Haptics()->SetEnabled(false);
    press(centre);
    EXPECT_EQ(m_pulses.size(), 1u) << "switched off";
}

} // namespace

#include "framework/core/Haptics/HapticsAndroid.h"

namespace
{
// The Android backend: supported from 1024 MB of memory, one key-press pulse whatever the type.
TEST(HapticsAndroidTest, SupportedFrom1024MegabytesAndOnePulseForEveryType)
{
    struct View : HapticsAndroid::IPlayerView
    {
        std::vector<int32_t> calls;
        bool PerformHapticFeedback(int32_t constant) override
        {
            calls.push_back(constant);
            return true;
        }
    } view;
    EXPECT_FALSE(HapticsAndroid(&view, 1023).IsSupported());
    HapticsAndroid android(&view, 1024);
    EXPECT_TRUE(android.IsSupported());
    // Two different types go in, so the equal constants in view.calls show that the type is
    // ignored.
    android.Trigger(static_cast<int32_t>(HapticType::SELECTION));
    android.Trigger(static_cast<int32_t>(HapticType::FAIL));
    EXPECT_EQ(view.calls, (std::vector<int32_t>{HapticsAndroid::VIRTUAL_KEY, HapticsAndroid::VIRTUAL_KEY}));
    HapticsAndroid(nullptr, 4096).Trigger(0); // no view: nothing, no crash
}
} // namespace
