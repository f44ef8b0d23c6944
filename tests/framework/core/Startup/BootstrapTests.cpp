// The core's start-up: every access of the locator is filled from the saved data, once per
// process; focus changes and quit reach the services in their fixed order and write the saved
// data; a start-up without its environment still runs, in memory, and says so.

#include "support/TestWorld.h"

#include "framework/core/Ads/AdsManager.h"
#include "framework/core/Analytics/AnalyticsAccess.h"
#include "framework/core/Analytics/AnalyticsManager.h"
#include "framework/core/Analytics/Attribution/AttributionAccess.h"
#include "framework/core/Atrium/AdsAccess.h"
#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Atrium/CoreAccess.h"
#include "framework/core/Atrium/CrossPromotionAccess.h"
#include "framework/core/Atrium/GDPRAccess.h"
#include "framework/core/Atrium/GameCoreAccess.h"
#include "framework/core/Atrium/RatingAccess.h"
#include "framework/core/Audio/AudioAccess.h"
#include "framework/core/Events/CoreEvents.h"
#include "framework/core/Haptics/HapticsAccess.h"
#include "framework/core/Progress/ProgressManager.h"
#include "framework/core/SaveData/Buckets/BucketGameCore.h"
#include "framework/core/SaveData/Buckets/BucketUseStats.h"
#include "framework/core/SaveData/SaveDataManager.h"
#include "framework/core/Startup/Bootstrap.h"
#include "platform/app/Application.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using MWCore::Atrium;
using MWCore::Bootstrap;
using MWGameCore::Progress::ProgressManager;

// Starts the core through its Bootstrap component and checks what that start-up leaves behind in
// Atrium's static accesses, the log, the events and the preferences. An environment has to be set
// before the component is added, and earlier progress has to be saved before that too. The
// fixture's m_prefs links the steps: one store writes it, the start-up reads it, and a fresh
// SaveDataManager reopens it to show what was really written. Time comes from m_now, which moves
// only when a test moves it.
class BootstrapTest : public Squad::Testing::TestWorld
{
protected:
    // Tests that need other settings call SetEnvironment again before StartUp, which replaces this
    // environment.
    void SetUp() override
    {
        TestWorld::SetUp();
        MWCore::BootstrapEnvironment environment;
        environment.preferences = &m_prefs;
        environment.analyticsEnabled = false; // nothing is uploaded from these tests
        // The lambda reads m_now at each call, so moving the member later moves the clock of
        // services that are already running.
        environment.nowMs = [this] { return m_now; };
        Bootstrap::SetEnvironment(std::move(environment));
    }

    // Adding the component is the start-up: callers read Atrium straight afterwards, without
    // running a frame. The object is returned so that a test can see whether it was kept.
    Engine::GameObject* StartUp(const std::string& name = "Bootstrap")
    {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->AddComponent<Bootstrap>();
        return object;
    }

    // What another process left saved: a level, a stage and a boot.
    void SaveEarlierProgress(int32_t level, int32_t stage)
    {
        // This store is separate from the one the start-up creates, so the two share only what
        // Save writes to the preferences.
        MWCore::SaveData::SaveDataManager store(m_prefs);
        store.Initialise(nullptr);
        store.SetInt(ProgressManager::LEVEL_INDEX_KEY, {}, level);
        store.SetInt(ProgressManager::STAGE_INDEX_KEY, {}, stage);
        // Four saved boots make the start-up under test the fifth, which tells loading the old
        // count apart from starting at 1.
        store.SetInt(MWCore::SaveData::BucketUseStats::STATS_BOOT_COUNT, {}, 4);
        // ASSERT_TRUE needs a function returning void, and a failure ends this helper only: the
        // calling test runs on, marked as failed.
        ASSERT_TRUE(store.Save());
    }

    // In milliseconds: adding 3000 shows up as 3 seconds of session time.
    int64_t m_now = 1'700'000'000'000;
};

TEST_F(BootstrapTest, EveryAccessIsFilledFromTheSavedDataAndAnswers)
{
    SaveEarlierProgress(3, 1);
    EXPECT_EQ(Atrium::Core(), nullptr) << "nothing before the start-up";
    StartUp();

    MWCore::CoreAccess* core = Atrium::Core();
    ASSERT_NE(core, nullptr);
    ASSERT_NE(core->GetUseStats(), nullptr);
    EXPECT_EQ(core->GetUseStats()->GetNumberOfBoots(), 5) << "the use statistics read the loaded buckets";
    EXPECT_FALSE(core->IsAirplaneMode());
    EXPECT_TRUE(core->CheckForConnectionToPlay({}));
    // The count is checked with no frame in between, so a prompt that answered later would fail
    // here.
    int consent = 0;
    core->TryShowIDFAUsingTimeBomb([&] { ++consent; });
    EXPECT_EQ(consent, 1) << "the consent prompt answers at once";

    ASSERT_NE(Atrium::GameCore(), nullptr);
    EXPECT_NE(Atrium::GameCore()->LoadManager(), nullptr);
    EXPECT_EQ(Atrium::GameCore()->ProgressManager()->GetCurrentLevel(), 3) << "progress after the save store";
    EXPECT_EQ(Atrium::GameCore()->ProgressManager()->GetCurrentStage(), 1);

    ASSERT_NE(Atrium::Analytics(), nullptr);
    EXPECT_NE(Atrium::Analytics()->Manager(), nullptr);
    EXPECT_NE(Atrium::Attribution(), nullptr);
    EXPECT_NE(Atrium::GDPR(), nullptr);
    EXPECT_NE(Atrium::CrossPromotion(), nullptr);
    ASSERT_NE(Atrium::Rating(), nullptr);
    Atrium::Rating()->TryShowRatingPopUp();

    ASSERT_NE(Atrium::Ads(), nullptr);
    // No reward ad is on offer, yet asking for one still calls back with Finished before
    // ShowRewardAd returns, so a caller waiting for the result is not left hanging.
    EXPECT_FALSE(Atrium::Ads()->CanShowRewardAd("any"));
    std::vector<MWCore::AdsManager::VideoResult> results;
    Atrium::Ads()->ShowRewardAd("any", [&](MWCore::AdsManager::VideoResult r) { results.push_back(r); });
    EXPECT_EQ(results, std::vector{MWCore::AdsManager::VideoResult::Finished}) << "at once, watched";

    ASSERT_NE(Atrium::Audio(), nullptr);
    EXPECT_TRUE(Atrium::Audio()->SFXEnabled());
    ASSERT_NE(Atrium::Haptics(), nullptr);
    EXPECT_TRUE(Atrium::Haptics()->GetSupported());
    EXPECT_TRUE(Atrium::Haptics()->GetEnabled());
    Engine::GameObject* haptics = Atrium::Haptics()->Manager()->GetGameObject();
    EXPECT_EQ(haptics->Name(), "Haptics");
    EXPECT_EQ(haptics->GetScene(), World().DontDestroyOnLoadScene()) << "kept across scene loads";
}

// The same core pointer before and after shows that the second component did not rebuild the
// services.
TEST_F(BootstrapTest, ASecondStartUpIsRemovedAndTheFirstServicesStay)
{
    StartUp("First");
    MWCore::CoreAccess* core = Atrium::Core();
    Engine::GameObject* second = StartUp("Second");
    // No frame has run since the second start-up, so the removal is requested during the start-up
    // itself.
    EXPECT_TRUE(second->IsBeingDestroyed());
    EXPECT_EQ(Atrium::Core(), core);
    EXPECT_TRUE(m_log.Contains("already started"));

    World().Reset();
    EXPECT_FALSE(Bootstrap::HasStarted()) << "a new world starts again";
}

// The pause handlers note how many saves had happened when each ran, which places the write
// between them without looking inside the start-up code.
TEST_F(BootstrapTest, LosingFocusAndQuittingWriteTheSavedDataInTheirOrder)
{
    StartUp();
    Frame();
    std::vector<std::string> order;
    // If neither handler ran, both would stay at -1 and the later check would compare -1 with 0
    // and fail.
    int savesAtHighPause = -1;
    int savesAtLowPause = -1;
    // The count is taken on pause only, so the resume further down does not overwrite it.
    MWCore::Events::CoreEvents::ApplicationPauseHighPriority.Subscribe(
        [&](bool paused)
        {
            order.push_back(paused ? "high pause" : "high resume");
            if (paused)
                savesAtHighPause = m_prefs.SaveCount();
        });
    MWCore::Events::CoreEvents::ApplicationPauseLowPriority.Subscribe(
        [&](bool paused)
        {
            order.push_back(paused ? "low pause" : "low resume");
            if (paused)
                savesAtLowPause = m_prefs.SaveCount();
        });
    MWCore::Events::CoreEvents::ApplicationQuitHighPriority.Subscribe([&] { order.push_back("high quit"); });
    MWCore::Events::CoreEvents::ApplicationQuitLowPriority.Subscribe([&] { order.push_back("low quit"); });

    // Gives the pause something new to write; the 6 is read back from a reopened store at the end.
    Atrium::GameCore()->ProgressManager()->OverrideLevel(6);
    m_now += 3000;
    Engine::Application::SetFocused(false);
    EXPECT_TRUE(m_prefs.HasKey(MWCore::SaveData::BucketGameCore::STORAGE_KEY)) << "written on focus loss";
    // Taken after the pause has saved, so the check at quit sees only writes that came later.
    const int savesAfterPause = m_prefs.SaveCount();
    EXPECT_EQ(savesAtLowPause, savesAtHighPause + 1) << "written between the high- and low-priority events";
    EXPECT_EQ(Atrium::Core()->GetUseStats()->GetAccumulativeSessionTimeSeconds(), 3);

    Engine::Application::SetFocused(true);
    // The start-up plus one loss and return of focus make one session, not two.
    EXPECT_EQ(Atrium::Core()->GetUseStats()->GetNumberOfSessions(), 1);
    Engine::Application::NotifyQuitting();
    EXPECT_GT(m_prefs.SaveCount(), savesAfterPause) << "written at quit";
    // Regained focus arrives through the same two pause events with false, again high priority
    // before low.
    EXPECT_EQ(order, (std::vector<std::string>{"high pause", "low pause", "high resume", "low resume",
                                               "high quit", "low quit"}));

    // A new store over the same preferences knows only what was written, so reading 6 rules out a
    // value that lived in the first store's memory; -1 would mean the key was absent.
    MWCore::SaveData::SaveDataManager reopened(m_prefs);
    reopened.Initialise(nullptr);
    EXPECT_EQ(reopened.GetInt(ProgressManager::LEVEL_INDEX_KEY, {}, -1), 6);
}

// The empty environment replaces the one from SetUp. Values can still be set, saved and read back
// within the process, while the fixture's own preferences must stay without the bucket's key.
TEST_F(BootstrapTest, WithoutAPreferencesStoreItRunsInMemoryAndSaysSo)
{
    Bootstrap::SetEnvironment({});
    StartUp();
    EXPECT_TRUE(m_log.Contains("no preferences store"));
    ASSERT_NE(Atrium::Core(), nullptr);
    Atrium::Core()->SetInt(ProgressManager::LEVEL_INDEX_KEY, 2);
    Atrium::Core()->SaveBucketData();
    EXPECT_EQ(Atrium::Core()->GetInt(ProgressManager::LEVEL_INDEX_KEY, 0), 2);
    EXPECT_FALSE(m_prefs.HasKey(MWCore::SaveData::BucketGameCore::STORAGE_KEY));
}

} // namespace

#include "framework/core/Analytics/DebugProvider.h"
#include "framework/core/Events/GameCoreEvents.h"

namespace
{
// Progress through the stages of a level: each report becomes a level-progress record, and a
// completed level is announced before the record of its last stage.
TEST_F(BootstrapTest, ProgressReportsBecomeRecordsAfterTheCoreEvents)
{
    // The fixture turns analytics off; this environment leaves the switch at its default, because
    // the test listens to the records on the debug provider.
    MWCore::BootstrapEnvironment environment;
    environment.preferences = &m_prefs;
    environment.analyticsEndpoint = ""; // recorded, kept on this machine, never uploaded
    environment.nowMs = [this] { return m_now; };
    Bootstrap::SetEnvironment(std::move(environment));
    // Stages count from 0, so stage 1 of two is the last and a single completion ends level 0.
    SaveEarlierProgress(0, 1);
    StartUp();
    MWAnalytics::Analytics::DebugProvider* debug = Atrium::Analytics()->Manager()->Debug();
    ASSERT_NE(debug, nullptr);

    // Events and records go into one list, which makes their order relative to each other visible.
    std::vector<std::string> seen;
    MWGameCore::Events::GameCoreEvents::GameStageStarted.Subscribe([&]
                                                                   { seen.push_back("GameStageStarted"); });
    MWGameCore::Events::GameCoreEvents::LevelCompleted.Subscribe([&] { seen.push_back("LevelCompleted"); });
    debug->DebugAnalyticSent.Subscribe(
        [&](const MWAnalytics::Analytics::BaseSchema& record)
        {
            if (record.EventName() != "game_level_progress")
                return;
            // Turns a field into text: "-" when it is absent, a string as it stands, otherwise its
            // integer, or -1 if it holds none. A start record for level 0, stage 1 thus reads
            // "start l0s1".
            auto text = [&](std::string_view key)
            {
                const MWCore::Utils::JsonValue* value = record.FindValue(key);
                if (!value)
                    return std::string("-");
                if (const std::string* s = value->AsString())
                    return *s;
                return std::to_string(value->IntegerValue().value_or(-1));
            };
            seen.push_back(text("game_stage_context") + " l" + text("game_level_value") + "s" +
                           text("game_stage_value"));
        });

    MWCore::ProgressManagerAccess* progress = Atrium::GameCore()->ProgressManager();
    // The walk is: start level 0 stage 1, complete it, which moves progress to level 1 stage 0,
    // then start and fail that stage.
    progress->StartStage(-1);
    EXPECT_TRUE(progress->CompleteStage(2, 50, -1)) << "stage 1 was the last of two";
    progress->StartStage(-1);
    progress->FailStage(0, -1);
    // The two kinds of report differ in order: a start record comes before GameStageStarted, while
    // the complete record follows LevelCompleted.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"start l0s1", "GameStageStarted", "LevelCompleted", "complete l0s1",
                                        "start l1s0", "GameStageStarted", "fail l1s0"}));

    // This test has had no focus loss or quit, so the saved level 1 can only come from completing
    // the stage.
    MWCore::SaveData::SaveDataManager reopened(m_prefs);
    reopened.Initialise(nullptr);
    EXPECT_EQ(reopened.GetInt(ProgressManager::LEVEL_INDEX_KEY, {}, -1), 1)
        << "a completed stage is saved at once";
}
} // namespace

namespace
{
// Counts exact name matches among the records the debug provider holds. It follows the analytics
// pointers unchecked, so it may be called only after a start-up with analytics on.
size_t CountRecords(std::string_view name)
{
    size_t count = 0;
    for (const auto& record : Atrium::Analytics()->Manager()->Debug()->Records())
        count += record.EventName() == name ? 1 : 0;
    return count;
}

// The player-created record goes out at the first update of the first boot only.
TEST_F(BootstrapTest, TheFirstBootSendsThePlayerCreatedRecordOnce)
{
    // Both passes share m_prefs, so the second finds the first one's boot saved and must send
    // neither record. Its count of 0 also shows that the debug provider's list does not carry over
    // from one start-up to the next.
    for (int boot = 1; boot <= 2; ++boot)
    {
        SCOPED_TRACE(boot);
        MWCore::BootstrapEnvironment environment;
        environment.preferences = &m_prefs;
        environment.analyticsEndpoint = "";
        Bootstrap::SetEnvironment(std::move(environment));
        StartUp();
        EXPECT_EQ(CountRecords("player_created"), 0u) << "not before the first update";
        Frame();
        EXPECT_EQ(CountRecords("player_created"), boot == 1 ? 1u : 0u);
        EXPECT_EQ(CountRecords("player_install"), boot == 1 ? 1u : 0u);
        // Quitting writes the saved data while the services still exist; the reset then lets the
        // next pass start up again instead of being turned away as a second start.
        Engine::Application::NotifyQuitting();
        World().Reset();
    }
}
} // namespace

#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/scene/Time.h"

namespace
{
// Escape is the desktop's back action.
TEST_F(BootstrapTest, EscapeRaisesTheSystemBackAction)
{
    StartUp();
    int back = 0;
    MWCore::Events::CoreEvents::SystemBackPressed.Subscribe([&] { ++back; });
    Engine::ScriptedInputSource input;
    Engine::InputSystem::Get().AddSource(&input);
    // The press is scripted for the next frame and the release for the one after: from frame 10
    // they fall on 11 and 12, and the three frames run below cover both.
    input.KeyDown(Engine::Time::FrameCount() + 1, Engine::KeyCode::ESCAPE);
    input.KeyUp(Engine::Time::FrameCount() + 2, Engine::KeyCode::ESCAPE);
    Frames(3);
    // The input system was given the address of a local, so the source has to be taken out before
    // the test returns.
    Engine::InputSystem::Get().RemoveSource(&input);
    // Press and release together raise the action once, not once each.
    EXPECT_EQ(back, 1);
}
} // namespace
