/*
 * Drives an AnalyticsManager through its AnalyticsAccess and reads the outcome back from the debug
 * provider's record list, the upload provider's local storage, the log and the saved values. A
 * test picks its settings with Def, hands them to Start, and can use Access() and Manager() after
 * that. An empty endpoint keeps records on the machine, where they can be counted. Time is the
 * fixture's m_nowMs, so session limits and IDs come out exactly, and Restart stands for a second
 * run over the same preferences.
 */
#include "AnalyticsTestSupport.h"

#include "framework/core/Analytics/DebugProvider.h"
#include "framework/core/Analytics/GameLevelProgressSchema.h"
#include "framework/core/Analytics/GenericEvent.h"
#include "framework/core/Analytics/InstallId.h"
#include "framework/core/Analytics/Md5.h"
#include "framework/core/Analytics/RewardAdOfferedSchema.h"
#include "framework/core/Analytics/SessionSchema.h"
#include "framework/core/Atrium/CoreAccess.h"
#include "framework/core/SaveData/Buckets/BucketAnalytics.h"
#include "framework/core/SaveData/Buckets/BucketDevice.h"

#include <stdexcept>

using namespace MWAnalytics::Analytics;
using MWCore::Atrium;
using MWCore::SaveData::BucketAnalytics;
using MWCore::SaveData::BucketDevice;
using Squad::Testing::AnalyticsTest;

namespace
{

using ProgressState = GameLevelProgressSchema::ProgressState;

// Notes each record it is handed in a shared list, or throws.
class ProbeProvider : public IAnalyticsProvider
{
public:
    // The list is held by reference, so several probes write into one list and show their order
    // relative to each other. It has to outlive the last SendEvent.
    ProbeProvider(int32_t order, std::vector<std::string>& calls, bool throws)
        : m_order(order), m_calls(calls), m_throws(throws)
    {
    }
    int32_t Order() const override { return m_order; }
    void SendEvent(const BaseSchema& event) override
    {
        // Noted before the throw, so a failing probe still shows that it was reached.
        m_calls.push_back(std::to_string(m_order) + ":" + event.EventName());
        if (m_throws)
            throw std::runtime_error("probe failure");
    }
    void Flush() override {}
    void FlushSession() override {}
    void OnSuspend(bool) override {}

private:
    int32_t m_order;
    std::vector<std::string>& m_calls;
    bool m_throws;
};

// Names of the records already sent, oldest first; records still open are not among them. Needs an
// enabled manager, as Debug() is null when analytics is switched off.
std::vector<std::string> NamesSent(const AnalyticsManager& manager)
{
    std::vector<std::string> names;
    for (const BaseSchema& record : manager.Debug()->Records())
        names.push_back(record.EventName());
    return names;
}

// Providers get each record in their order; one that throws is logged and the rest still get
// it. The upload provider comes before the debug provider.
TEST_F(AnalyticsTest, EachProviderGetsTheRecordInOrderInItsOwnFailureGuard)
{
    AnalyticsManager& manager = Start(Def(""));
    std::vector<std::string> calls;
    // The throwing probe has the lowest order and is called first: the entries that follow it in
    // the list prove that its exception did not end the round.
    manager.AddProvider(std::make_unique<ProbeProvider>(-1, calls, true));
    manager.AddProvider(std::make_unique<ProbeProvider>(5, calls, false));
    std::vector<std::string> debugSeen;
    // The debug provider is not a probe, so its event writes into the same list to show that it
    // falls between orders -1 and 5.
    manager.Debug()->DebugAnalyticSent.Subscribe([&](const BaseSchema& record)
                                                 { calls.push_back("debug:" + record.EventName()); });

    Access()->AddEvent(GameLevelProgressSchema(0, 0, ProgressState::START));
    EXPECT_EQ(calls, (std::vector<std::string>{"-1:game_level_progress", "debug:game_level_progress",
                                               "5:game_level_progress"}));
    EXPECT_EQ(Firehose().LocalStorage().ItemCount(), 1) << "the upload provider had it before the debug one";
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "probe failure"));
}

// Adding a RewardAdOfferedSchema leaves it open instead of sending it, with one open record for
// the type. The second one is dropped whole, not merged: the count stays 5, neither 9 nor 14.
TEST_F(AnalyticsTest, AnOpenRecordOfATypeAlreadyOpenIsIgnored)
{
    Start(Def(""));
    RewardAdOfferedSchema first;
    first.OfferedCount = 5;
    Access()->AddEvent(std::move(first));
    RewardAdOfferedSchema second;
    second.OfferedCount = 9;
    Access()->AddEvent(std::move(second));

    RewardAdOfferedSchema* open = Access()->GetOrJoinEvent<RewardAdOfferedSchema>();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->OfferedCount, 5);
    EXPECT_TRUE(open->IsNewInstance());
    EXPECT_EQ(Manager()->OpenEventCount(), 1u);
    // Joining again gives the same object, so separate callers add to one record.
    EXPECT_EQ(Access()->GetOrJoinEvent<RewardAdOfferedSchema>(), open);
}

// Keys count up from 0; a key that GetOrJoinEventWithKey opened is skipped rather than lost.
TEST_F(AnalyticsTest, KeyedRecordsGetFreeKeysAndAreSentWhenClosed)
{
    AnalyticsManager& manager = Start(Def(""));
    EXPECT_EQ(Access()->AddEventWithKey(GenericEvent("a")), 0);
    EXPECT_EQ(Access()->AddEventWithKey(GenericEvent("b")), 1);
    // Keys 0 and 1 are given out, so 2 would be next. Opening it here by hand makes the following
    // AddEventWithKey pass over it and return 3.
    GenericEvent* joined = Access()->GetOrJoinEventWithKey<GenericEvent>(2);
    ASSERT_NE(joined, nullptr);
    joined->SetEventName("joined");
    EXPECT_EQ(Access()->AddEventWithKey(GenericEvent("c")), 3) << "key 2 is taken";
    EXPECT_EQ(Access()->GetOrJoinEventWithKey<GenericEvent>(2), joined);

    // Key 0 holds a GenericEvent. Asking for it as another type gives null and an error in the
    // log, never a pointer to the wrong type.
    EXPECT_EQ(Access()->GetOrJoinEventWithKey<RewardAdOfferedSchema>(0), nullptr) << "another type";
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "under key 0 is of another type"));
    Access()->CloseEventWithKey<RewardAdOfferedSchema>(0);
    // Keys 0 to 3 are all still open: the refused join added nothing and the mismatched close
    // removed nothing.
    EXPECT_EQ(manager.OpenEventCount(), 4u) << "not closed as another type";

    Access()->CloseEventWithKey<GenericEvent>(2);
    Access()->CloseEventWithKey<GenericEvent>(2); // no longer open: nothing
    // One "joined" and not two, so the repeated close did not send the record again.
    EXPECT_EQ(NamesSent(manager), (std::vector<std::string>{"joined"}));
    EXPECT_EQ(manager.OpenEventCount(), 3u);
}

// A pause sends "app_session" ENDED, then every open record, and drops them; a resume within
// 120 s keeps the game session, a later one makes a new one (MD5 of vendor ID and time).
TEST_F(AnalyticsTest, PauseAndResumeDriveTheGameSession)
{
    AnalyticsManager& manager = Start(Def(""));
    const std::string vendor = manager.VendorID();
    const std::string first = manager.GameSessionID();
    // The time is appended to the vendor ID as decimal milliseconds, "1700000000000" here, with
    // nothing between the two.
    EXPECT_EQ(first, Md5::HexUpper(vendor + std::to_string(START_MS)));

    Access()->GetOrJoinEvent<RewardAdOfferedSchema>()->OfferedCount = 1;
    Access()->AddEventWithKey(GenericEvent("keyed"));
    manager.OnPause(true);
    EXPECT_EQ(NamesSent(manager), (std::vector<std::string>{"app_session", "ad_reward_offered", "keyed"}));
    EXPECT_EQ(manager.OpenEventCount(), 0u);

    struct Step
    {
        int64_t awayMs;
        bool newSession;
    };
    // Each pass starts and ends paused. A gap of 120000 ms is exactly the limit and keeps the
    // session, 120001 is one past it and makes a new one, and 0 shows that the new session is then
    // kept in its turn.
    for (const Step step : {Step{120000, false}, Step{120001, true}, Step{0, false}})
    {
        const std::string before = manager.GameSessionID();
        m_nowMs += step.awayMs;
        manager.OnPause(false);
        const std::string after = manager.GameSessionID();
        EXPECT_EQ(after != before, step.newSession) << step.awayMs;
        if (step.newSession)
        {
            // The time in a new ID is that of the resume, not of the pause before it.
            EXPECT_EQ(after, Md5::HexUpper(vendor + std::to_string(m_nowMs)));
        }
        // The resume's own record is the last one and already carries the ID checked above, so the
        // session has to be settled before STARTED is made.
        const BaseSchema& started = manager.Debug()->Records().back();
        EXPECT_EQ(started.EventName(), "app_session");
        EXPECT_EQ(*started.FindValue("app_action_context"), MWCore::Utils::JsonValue("STARTED"));
        EXPECT_EQ(*started.FindValue("game_session_id"), MWCore::Utils::JsonValue(after));
        // One second of play before the next pause: the following gap is counted from that pause,
        // not from this resume.
        m_nowMs += 1000;
        manager.OnPause(true);
    }
}

// The install is reported once: the flag is set with the record and read by later runs.
TEST_F(AnalyticsTest, ThePlayerInstallRecordIsSentOncePerInstall)
{
    // Keeps Start from setting the sent flag beforehand, so the manager sends the record itself
    // while starting.
    m_installAlreadySent = false;
    AnalyticsManager& first = Start(Def(""));
    EXPECT_EQ(NamesSent(first), (std::vector<std::string>{"player_install"}));
    EXPECT_TRUE(Atrium::Core()->GetBool(BucketAnalytics::SENT_PLAYER_INSTALL_EVENT, false));
    const std::string vendor = first.VendorID();

    // The restart drops the services under the first manager, so its vendor ID was copied out
    // above and the reference is not used again.
    Restart();
    AnalyticsManager& second = Start(Def(""));
    EXPECT_TRUE(NamesSent(second).empty());
    EXPECT_EQ(second.VendorID(), vendor) << "the install ID is kept";
    EXPECT_EQ(second.Firehose()->LocalStorage().ItemCount(), 1) << "the first run's record still waits";
}

// The vendor ID is a random install ID, not derived from anything about the device: two
// installs differ, and an ID an older version saved is kept as it is.
TEST_F(AnalyticsTest, TheVendorIdIsARandomInstallIdSavedOnce)
{
    const std::string first = Start(Def("")).VendorID();
    EXPECT_TRUE(InstallId::IsWellFormed(first)) << first;
    EXPECT_EQ(Atrium::Core()->GetString(BucketDevice::VENDOR_ID, std::nullopt), first);
    const std::string another = InstallId::Generate();
    EXPECT_TRUE(InstallId::IsWellFormed(another));
    EXPECT_NE(another, first);

    Restart();
    // Written after the restart and before Start, so the manager finds an ID already saved and
    // takes it instead of generating one.
    Atrium::Core()->SetString(BucketDevice::VENDOR_ID, "0123ABCD");
    EXPECT_EQ(Start(Def("")).VendorID(), "0123ABCD");
}

// Switched off, nothing is recorded, saved or sent, but callers' open records still work.
TEST_F(AnalyticsTest, SwitchedOffNothingIsRecordedButOpenRecordsStillWork)
{
    m_installAlreadySent = false;
    // A working endpoint and an unsent install record on purpose: with an empty address, a request
    // count of 0 would prove nothing.
    AnalyticsManagerDef def = Def(m_server.Url("/collect"));
    def.settings.enabled = false;
    AnalyticsManager& manager = Start(def);
    EXPECT_FALSE(manager.Enabled());
    EXPECT_EQ(manager.Firehose(), nullptr);
    EXPECT_EQ(manager.Debug(), nullptr);

    Access()->AddEvent(GameLevelProgressSchema(0, 0, ProgressState::START));
    ASSERT_NE(Access()->GetOrJoinEvent<RewardAdOfferedSchema>(), nullptr);
    // Keys are still given out from 0, unlike an access without a manager, which answers -1.
    // Callers can therefore pair add and close without asking whether analytics is on.
    const int32_t key = Access()->AddEventWithKey(GenericEvent("g"));
    EXPECT_EQ(key, 0);
    Access()->CloseEventWithKey<GenericEvent>(key);
    manager.OnPause(true);
    manager.OnPause(false);
    manager.SendPlayerCreatedEvent();
    Access()->FlushSession();
    // Gives an upload begun by the calls above a chance to reach the server before the requests
    // are counted.
    Frames(5);

    EXPECT_EQ(m_server.RequestCount(), 0u);
    EXPECT_FALSE(Atrium::Core()->GetBool(BucketAnalytics::SENT_PLAYER_INSTALL_EVENT, false));
    // An absent vendor ID and a stored empty one both count as not saved.
    EXPECT_EQ(Atrium::Core()->GetString(BucketDevice::VENDOR_ID, std::nullopt).value_or(""), "");
}

// Without a manager the access is inert: defaults, no records, no crash.
TEST_F(AnalyticsTest, AnAccessWithoutAManagerDoesNothing)
{
    // Built directly on null, without Start, so each call below has to cope with the missing
    // manager by itself.
    MWCore::AnalyticsAccess access(nullptr);
    access.AddEvent(GameLevelProgressSchema(0, 0, ProgressState::START));
    access.AddEvent(RewardAdOfferedSchema());
    // Real keys start at 0, so -1 cannot be mistaken for one.
    EXPECT_EQ(access.AddEventWithKey(GenericEvent("g")), -1);
    EXPECT_EQ(access.GetOrJoinEvent<RewardAdOfferedSchema>(), nullptr);
    EXPECT_EQ(access.GetOrJoinEventWithKey<GenericEvent>(0), nullptr);
    access.CloseEventWithKey<GenericEvent>(0);
    access.FlushSession();
    EXPECT_EQ(access.Manager(), nullptr);
}

} // namespace
