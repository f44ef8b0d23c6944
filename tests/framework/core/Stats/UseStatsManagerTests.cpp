// Use statistics: boots, versions, sessions and the per-session play time, over a clock the
// test drives.

#include "support/CoreServices.h"
#include "support/TestWorld.h"

#include "framework/core/Events/CoreEvents.h"
#include "framework/core/SaveData/Buckets/BucketUseStats.h"
#include "framework/core/Stats/UseStatsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using MWCore::SaveData::BucketUseStats;
using MWCore::Stats::UseStatsManager;

// Runs the use statistics against a real saved-data store, with the clock and the game session id
// supplied by the test. Each call to Make builds another manager over the same store and so acts
// as one more boot of the game. Results are read through the manager's getters, or straight from
// the store with Int and Text where the saved value itself matters. The store is created in SetUp
// and has to exist before the first Make.
class UseStatsManagerTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        m_services = std::make_unique<Squad::Testing::CoreServices>(m_prefs);
    }

    // The lambdas read m_now and m_session at each call, so a test can change both under a living
    // manager. Initialise counts the boot, so the returned manager already includes its own.
    std::unique_ptr<UseStatsManager> Make(std::string version = "1.0")
    {
        UseStatsManager::Def def;
        def.nowMs = [this] { return m_now; };
        def.gameSessionId = [this] { return m_session; };
        def.appVersion = std::move(version);
        auto stats = std::make_unique<UseStatsManager>(std::move(def));
        stats->Initialise(&m_services->Store());
        return stats;
    }
    // The default of -1 keeps an absent key apart from a saved 0.
    int32_t Int(std::string_view key) { return m_services->Store().GetInt(key, {}, -1); }
    // "?" is the default handed to the store, and "null" stands for a result that holds no string
    // at all.
    std::string Text(std::string_view key)
    {
        return m_services->Store().GetString(key, {}, "?").value_or("null");
    }

    std::unique_ptr<Squad::Testing::CoreServices> m_services;
    int64_t m_now = 1'000'000;
    std::string m_session = "A";
};

TEST_F(UseStatsManagerTest, BootsAndVersionsAreCountedAndTheInstallIsDatedOnce)
{
    auto first = Make("1.0");
    EXPECT_EQ(first->GetNumberOfBoots(), 1);
    EXPECT_EQ(first->GetInstallTime(), 1'000'000);
    EXPECT_EQ(Text(BucketUseStats::ORIGINAL_INSTALL_VERSION), "1.0");

    m_now += 5000;
    auto second = Make("1.0");
    EXPECT_EQ(second->GetNumberOfBoots(), 2);
    // The first boot of a version counts before the version is seen to be new, which resets it.
    EXPECT_EQ(Int(BucketUseStats::STATS_BOOT_COUNT_THIS_VERSION), 1);
    EXPECT_EQ(second->GetInstallTime(), 1'000'000) << "the install time is not moved";

    second->OnApplicationPause(false);
    auto updated = Make("1.1");
    EXPECT_EQ(updated->GetNumberOfBoots(), 3);
    // The version's count goes 1, reset to 0, then 1 at the second boot, 2 at the third, and back
    // to 0 once 1.1 is seen to be new. The total is not reset and reaches 3.
    EXPECT_EQ(Int(BucketUseStats::STATS_BOOT_COUNT_THIS_VERSION), 0) << "a new version starts its counts";
    EXPECT_EQ(Int(BucketUseStats::STATS_SESSION_COUNT_THIS_VERSION), 0);
    EXPECT_EQ(Text(BucketUseStats::CURRENT_INSTALL_VERSION), "1.1");
    EXPECT_EQ(Text(BucketUseStats::ORIGINAL_INSTALL_VERSION), "1.0") << "the first version is kept";
}

TEST_F(UseStatsManagerTest, PausesAccumulateSessionTimeAndThePlayTimeOfTheGameSession)
{
    auto stats = Make();
    m_now += 4000;
    stats->OnApplicationPause(true);
    EXPECT_EQ(stats->GetAccumulativeSessionTimeSeconds(), 4);
    EXPECT_EQ(stats->GetSessionGameplayTime(), 4000);
    EXPECT_EQ(m_services->Store().GetLong(BucketUseStats::STATS_SESSION_FINISHED_TIME_STAMP, {}, 0), m_now);

    m_now += 60'000; // away: counts for neither
    stats->OnApplicationPause(false);
    stats->OnApplicationPauseCompleted(false);
    EXPECT_EQ(stats->GetNumberOfSessions(), 1);
    m_now += 2500;
    // 4000 ms before the pause and 2500 ms since the return make 6.5 seconds, given as 6 whole
    // seconds.
    EXPECT_EQ(stats->GetAccumulativeSessionTimeSeconds(), 6) << "the running stretch counts while playing";
    stats->OnApplicationPause(true);
    EXPECT_EQ(stats->GetSessionGameplayTime(), 6500) << "the same game session goes on";

    // The manager notices the new id at the next resume, which is when the session totals drop to
    // 0.
    m_session = std::string(1, 'B'); // a new game session
    m_now += 1000;
    stats->OnApplicationPause(false);
    stats->OnApplicationPauseCompleted(false);
    EXPECT_EQ(stats->GetSessionGameplayTime(), 0) << "a new game session restarts the totals";
    EXPECT_EQ(stats->GetSessionAdWatchedTime(), 0);

    m_now += 1000;
    // The 1000 ms before the ad stay play time, and the 30,000 ms between start and completion go
    // to the ad total alone.
    stats->HandleAdStartedEvent();
    m_now += 30'000;
    stats->HandleAdCompletedEvent();
    EXPECT_EQ(stats->GetSessionAdWatchedTime(), 30'000);
    EXPECT_EQ(stats->GetSessionGameplayTime(), 1000) << "the ad's time is not play time";
}

TEST_F(UseStatsManagerTest, APlayIsCountedAndAnnounced)
{
    auto stats = Make();
    int32_t announced = -1;
    MWCore::Events::CoreEvents::NewPlayRecorded.Subscribe([&](int32_t total) { announced = total; });
    stats->RecordANewPlay();
    stats->RecordANewPlay();
    EXPECT_EQ(stats->GetGamesPlayedThisBoot(), 2);
    EXPECT_EQ(Int(BucketUseStats::TOTAL_NUMBER_OF_PLAYS), 2);
    EXPECT_EQ(announced, 2);

    // The total is changed behind the manager's back. The next play must build on this stored
    // value, not on the 2 counted so far, and must not add 1 to it, since that would overflow a
    // signed integer.
    m_services->Store().SetInt(BucketUseStats::TOTAL_NUMBER_OF_PLAYS, {}, INT32_MAX);
    stats->RecordANewPlay();
    EXPECT_EQ(Int(BucketUseStats::TOTAL_NUMBER_OF_PLAYS), INT32_MAX) << "the count stops at the top";
}

} // namespace
