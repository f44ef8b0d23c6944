// Mallow: the saved-value, progress, timed-call, advertising and text conveniences, and what
// they do before the core services have started.

#include "support/CoreServices.h"
#include "support/TestWorld.h"

#include "framework/core/Progress/ProgressManager.h"
#include "framework/core/SaveData/Buckets/BucketUseStats.h"
#include "game/Core/Mallow.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
using MWCore::SaveData::BucketUseStats;
using MWGameCore::Progress::ProgressManager;

// The core services start only when a test calls StartCore(), which leaves the time before that
// open to testing.
class MallowTest : public Squad::Testing::TestWorld
{
protected:
    void StartCore() { m_services = std::make_unique<Squad::Testing::CoreServices>(m_prefs); }

    // Counts over the whole log, so the expected numbers in a test are running totals and not the
    // errors since the last check.
    size_t Errors() const
    {
        size_t count = 0;
        for (const auto& entry : m_log.Entries())
            count += entry.severity == Engine::LogSeverity::ERROR ? 1 : 0;
        return count;
    }

    std::unique_ptr<Squad::Testing::CoreServices> m_services;
};

TEST_F(MallowTest, BeforeTheCoreStartsCallsGiveDefaultsAndOneErrorPerOperation)
{
    EXPECT_EQ(Mallow::GetInt(BucketUseStats::INTERSTITIALS_WATCHED, 7), 7);
    // A different default shows that the fallback comes from each call and is not remembered from
    // the first.
    EXPECT_EQ(Mallow::GetInt(BucketUseStats::INTERSTITIALS_WATCHED, 8), 8);
    EXPECT_EQ(Errors(), 1u) << "one error for the operation, not one per call";
    EXPECT_EQ(Mallow::GetString(BucketUseStats::CURRENT_INSTALL_VERSION, "none"), "none");
    Mallow::SetInt(BucketUseStats::INTERSTITIALS_WATCHED, 3);
    Mallow::Save();
    Mallow::TriggerHaptics(Mallow::HapticType::LIGHT);
    EXPECT_EQ(Mallow::CurrentLevel(), 0);
    int completed = 0;
    // No frame runs before the check, so the callback has to be called inside this call, although
    // nothing vibrates.
    Mallow::TriggerHapticsBurst(2, 0.1f, Mallow::HapticType::LIGHT, false, [&] { ++completed; });
    EXPECT_EQ(completed, 1) << "a waiting caller still goes on";
    // One each for GetInt, GetString, SetInt, Save, TriggerHaptics, CurrentLevel and
    // TriggerHapticsBurst; the second GetInt adds none.
    EXPECT_EQ(Errors(), 7u);
    EXPECT_NE(m_log.Entries().front().text.find("Mallow.GetInt"), std::string::npos);

    // The reset forgets which operations have reported but keeps the log, so GetInt adds an eighth
    // error to the seven.
    World().Reset();
    EXPECT_EQ(Mallow::GetInt(BucketUseStats::INTERSTITIALS_WATCHED, 1), 1);
    EXPECT_EQ(Errors(), 8u) << "a new world reports again";
}

TEST_F(MallowTest, IncrementAndSetIntStoresTheSumAndStopsAtTheEndsOfTheRange)
{
    StartCore();
    const auto key = BucketUseStats::INTERSTITIALS_WATCHED;
    EXPECT_EQ(Mallow::IncrementAndSetInt(key, 10, {}, 5), 15) << "absent: the default plus the increment";
    EXPECT_EQ(Mallow::GetInt(key, 0), 15);
    // A value is stored now, so the default of 10 plays no part: 15 - 20 = -5.
    EXPECT_EQ(Mallow::IncrementAndSetInt(key, 10, {}, -20), -5);

    // One below the maximum plus 5 does not fit in 32 bits. The sum has to stop at the limit and
    // not wrap round to a negative number; the lower end is checked the same way.
    Mallow::SetInt(key, std::numeric_limits<int32_t>::max() - 1);
    EXPECT_EQ(Mallow::IncrementAndSetInt(key, 0, {}, 5), std::numeric_limits<int32_t>::max());
    Mallow::SetInt(key, std::numeric_limits<int32_t>::min() + 1);
    EXPECT_EQ(Mallow::IncrementAndSetInt(key, 0, {}, -5), std::numeric_limits<int32_t>::min());
}

TEST_F(MallowTest, StartStageReportsTheSavedStageAndCompleteStageAdvancesIt)
{
    StartCore();
    // The saved stage differs from every stage number passed below, so each reported value shows
    // where it came from.
    m_services->Progress().OverrideStage(2);
    std::vector<int32_t> reported;
    ProgressManager::ProgressReported.Subscribe([&](int32_t, int32_t stage, ProgressManager::ReportedState)
                                                { reported.push_back(stage); });
    Mallow::StartStage(5);
    Mallow::CompleteStage(4, 100, -1);
    Mallow::FailStage(0, 9);
    // Start and complete report the saved 2 and ignore their arguments 5 and 4, while a failure
    // reports the 9 it was given.
    EXPECT_EQ(reported, (std::vector<int32_t>{2, 2, 9}));
    // Only the completion moves the saved stage, from 2 to 3; the failure after it leaves it
    // there.
    EXPECT_EQ(Mallow::CurrentStage(), 3);
    EXPECT_EQ(Mallow::CurrentLevel(), 0);
}

TEST_F(MallowTest, InvokeRepeatingCallsAtTheDelayThenAtTheRateForItsRepetitions)
{
    StartCore();
    std::vector<double> calls;
    std::vector<double> endless;
    Mallow::InvokeRepeating([&] { calls.push_back(Engine::Time::Elapsed()); }, 1.0f, 2.0f, 3);
    Engine::RoutineHandle forever =
        Mallow::InvokeRepeating([&] { endless.push_back(Engine::Time::Elapsed()); }, 1.0f, 2.0f, 0);
    int once = 0;
    Mallow::Invoke([&] { ++once; }, 0.5f);
    Frames(500, 0.02); // 10 s
    ASSERT_EQ(calls.size(), 3u);
    // A call runs in the first frame at or after its due time, up to one step of 0.02 s late,
    // which the tolerance of 0.03 covers. Delay 1 and rate 2 give 1, 3 and 5 s.
    EXPECT_NEAR(calls[0], 1.0, 0.03);
    EXPECT_NEAR(calls[1], 3.0, 0.03);
    EXPECT_NEAR(calls[2], 5.0, 0.03);
    EXPECT_EQ(once, 1);
    // Calls at 1, 3, 5, 7 and 9 s; the next would be due at 11 s.
    EXPECT_EQ(endless.size(), 5u) << "0 repetitions: every 2 s without end";

    Mallow::StopInvoke(forever);
    // Four more seconds, long enough for the calls at 11 and 13 s if the stop had no effect.
    Frames(200, 0.02);
    EXPECT_EQ(endless.size(), 5u) << "until stopped";
}

// Neither the core services nor a single frame is needed: the counters are read straight after the
// calls.
TEST_F(MallowTest, TheInertAdvertisingCompletesBeforeReturning)
{
    int success = 0;
    int fail = 0;
    int finished = 0;
    Mallow::ShowRewardAd(
        "level_complete", [&] { ++success; }, [&] { ++fail; });
    Mallow::ShowInterstitialAd("level_complete", [&] { ++finished; });
    // Empty callbacks are accepted and simply not called.
    Mallow::ShowRewardAd("level_complete", {}, {});
    EXPECT_EQ(success, 1);
    EXPECT_EQ(fail, 0);
    EXPECT_EQ(finished, 1);
}

TEST_F(MallowTest, LocalisedTextIsTheKeyFormattedWithItsArguments)
{
    EXPECT_EQ(Mallow::GetLocalisedText("PLAY"), "PLAY");
    struct Case
    {
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"Level {0}", "Level 3"},
        {"{1} of {0}", "b of 3"},
        {"{{0}} stays", "{0} stays"},
        {"missing {2}", "missing {2}"},
        {"bad {x} and {", "bad {x} and {"},
        {"empty {} and }", "empty {} and }"},
        {"huge {99999999999}", "huge {99999999999}"},
    };
    // The arguments make {0} a 3 and {1} a b, picked by number and not by position. Doubled braces
    // become single ones, and a placeholder with no matching argument, no number or a number too
    // large for 32 bits stays as written.
    for (const Case& c : cases)
        EXPECT_EQ(Mallow::GetLocalisedText(c.key, {"3", "b"}), c.expected) << c.key;
}

} // namespace
