#include "AnalyticsTestSupport.h"

#include "framework/core/Analytics/GameLevelProgressSchema.h"
#include "framework/core/Atrium/CoreAccess.h"
#include "framework/core/SaveData/Buckets/BucketAnalyticsProviderLocalStorage.h"

#include <chrono>

using namespace MWAnalytics::Analytics;
using MWCore::Atrium;
using MWCore::Utils::JsonObject;
using Squad::Testing::AnalyticsTest;
using Squad::Testing::LoopbackHttpServer;
using Squad::Testing::TextMember;
using Pages = MWCore::SaveData::BucketAnalyticsProviderLocalStorage;
using State = FirehoseProvider::UploadState;

namespace
{

using ProgressState = GameLevelProgressSchema::ProgressState;

void SendLevel(int32_t level)
{
    Atrium::Analytics()->AddEvent(GameLevelProgressSchema(level, 0, ProgressState::START));
}

// The levels of an upload's records, in order.
std::vector<int32_t> LevelsOf(const std::vector<JsonObject>& records)
{
    std::vector<int32_t> levels;
    for (const JsonObject& record : records)
    {
        const MWCore::Utils::JsonValue* level = record.Find("game_level_value");
        levels.push_back(level && level->AsInt32() ? *level->AsInt32() : -1);
    }
    return levels;
}

std::vector<std::vector<int32_t>> LevelsPerUpload(const std::vector<std::vector<JsonObject>>& uploads)
{
    std::vector<std::vector<int32_t>> levels;
    for (const auto& upload : uploads)
        levels.push_back(LevelsOf(upload));
    return levels;
}

using Levels = std::vector<std::vector<int32_t>>;

TEST_F(AnalyticsTest, TwoRecordsInARowUploadAsTwoRequestsOfOneRecordEach)
{
    Start();
    SendLevel(1);
    SendLevel(2);
    ASSERT_TRUE(
        FramesUntil([&] { return m_server.RequestCount() == 2 && Firehose().State() == State::IDLE; }));
    EXPECT_EQ(LevelsPerUpload(Uploads()), (Levels{{1}, {2}}));
    EXPECT_EQ(Firehose().LocalStorage().ItemCount(), 0) << "delivered records leave the queue";
}

// Records sent while the application is suspending wait, and go in one body with the next
// record; a session flush sends them even while suspending.
TEST_F(AnalyticsTest, RecordsSentWhileSuspendingWaitForTheNextFlush)
{
    AnalyticsManager& manager = Start();
    manager.OnSuspend(true);
    SendLevel(1);
    Frames(5);
    EXPECT_EQ(m_server.RequestCount(), 0u);
    manager.OnSuspend(false);
    SendLevel(2);
    ASSERT_TRUE(UploadsSettle());

    manager.OnSuspend(true);
    SendLevel(3);
    Access()->FlushSession();
    ASSERT_TRUE(UploadsSettle());
    EXPECT_EQ(LevelsPerUpload(Uploads()), (Levels{{1, 2}, {3}}));

    Access()->FlushSession(); // nothing waits: nothing is sent
    Frames(3);
    EXPECT_EQ(m_server.RequestCount(), 2u);
}

// A 500 answer, a time-out and a refused connection all keep the records; they are sent
// again after the retry delay, together with what arrived meanwhile, and once delivered they
// are never sent again.
TEST_F(AnalyticsTest, FailedUploadsKeepTheirRecordsAndRetryWithoutDuplicates)
{
    struct Case
    {
        const char* name;
        LoopbackHttpServer::Response firstAnswer;
    };
    const Case cases[] = {
        {"server error", {500, "no", std::chrono::milliseconds(0)}},
        {"time-out", {200, "late", std::chrono::milliseconds(3000)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server;
        server.Enqueue(c.firstAnswer);
        AnalyticsManagerDef def = Def(server.Url("/collect"));
        def.settings.requestTimeoutMs = 300;
        Start(def);

        SendLevel(1);
        ASSERT_TRUE(FramesUntil([&] { return Firehose().State() == State::WAITING_TO_RETRY; }));
        EXPECT_EQ(Firehose().LocalStorage().ItemCount(), 1);
        EXPECT_EQ(Firehose().ConsecutiveFailures(), 1);
        SendLevel(2); // waits for the retry
        Frames(10);   // 0.2 s of the 1 s delay
        EXPECT_EQ(server.RequestCount(), 1u);

        ASSERT_TRUE(
            FramesUntil([&] { return server.RequestCount() == 2 && Firehose().State() == State::IDLE; }));
        EXPECT_EQ(Firehose().ConsecutiveFailures(), 0);
        EXPECT_EQ(Firehose().LocalStorage().ItemCount(), 0);
        SendLevel(3);
        Access()->FlushSession();
        ASSERT_TRUE(UploadsSettle());
        Frames(100); // past any retry delay
        std::vector<std::vector<int32_t>> levels;
        for (const auto& request : server.Requests())
            levels.push_back(LevelsOf(Squad::Testing::RecordsOf(request.body)));
        EXPECT_EQ(levels, (Levels{{1}, {1, 2}, {3}}));
        EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::WARNING, "they stay queued"));
        m_services.reset();
        World().SetClock(&m_clock);
    }
}

// Records that could not be delivered (nothing listens) are kept through a restart and go
// with the next run's first flush, in order, once.
TEST_F(AnalyticsTest, RecordsSurviveARestartUntilDelivered)
{
    Start(Def("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort()) + "/collect"));
    SendLevel(1);
    ASSERT_TRUE(FramesUntil([&] { return Firehose().State() == State::WAITING_TO_RETRY; }));
    Frames(50); // the retry fails too, with a longer delay
    ASSERT_TRUE(FramesUntil([&] { return Firehose().ConsecutiveFailures() >= 2; }));
    EXPECT_EQ(Firehose().State(), State::WAITING_TO_RETRY);
    SendLevel(2);
    EXPECT_EQ(Firehose().LocalStorage().ItemCount(), 2);

    Restart();
    Start();
    EXPECT_EQ(Firehose().LocalStorage().ItemCount(), 2);
    Access()->FlushSession();
    ASSERT_TRUE(
        FramesUntil([&] { return m_server.RequestCount() == 1 && Firehose().State() == State::IDLE; }));
    EXPECT_EQ(LevelsPerUpload(Uploads()), (Levels{{1, 2}}));

    Frames(5); // the delivered pages' texts are deleted
    Restart();
    Start();
    EXPECT_EQ(Firehose().LocalStorage().ItemCount(), 0);
    EXPECT_FALSE(Atrium::Core()->GetString(Pages::ITEM_JSON, std::nullopt, "0").has_value());
    EXPECT_FALSE(Atrium::Core()->GetString(Pages::ITEM_JSON, std::nullopt, "1").has_value());
    Access()->FlushSession();
    Frames(5);
    EXPECT_EQ(m_server.RequestCount(), 1u);
}

// Pages an older version left (numbered from 0, no first-page key) go with the next record:
// a JSON object is sent (rewritten compactly, nothing after it), unreadable text is dropped.
TEST_F(AnalyticsTest, PagesAnOlderVersionLeftAreUploadedWithTheNextRecord)
{
    m_services = std::make_unique<Squad::Testing::CoreServices>(m_prefs);
    MWCore::CoreAccess& core = *Atrium::Core();
    core.SetInt(Pages::ITEM_COUNT, 3);
    core.SetString(Pages::ITEM_JSON, R"({ "event_info_type" : "old_a", "n" : 1 })", "0");
    core.SetString(Pages::ITEM_JSON, "not json", "1");
    core.SetString(Pages::ITEM_JSON, R"({"event_info_type":"old_c"} and more)", "2");
    Start();
    Frames(3);
    EXPECT_EQ(m_server.RequestCount(), 0u) << "old pages wait for a record";

    SendLevel(7);
    ASSERT_TRUE(
        FramesUntil([&] { return m_server.RequestCount() == 1 && Firehose().State() == State::IDLE; }));
    const std::vector<JsonObject> records = Uploads()[0];
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(TextMember(records[0], "event_info_type"), "old_a");
    EXPECT_EQ(TextMember(records[1], "event_info_type"), "old_c");
    EXPECT_EQ(TextMember(records[2], "event_info_type"), "game_level_progress");
    const std::string text = Squad::Testing::FormDecode(m_server.Requests()[0].body).value_or("");
    EXPECT_EQ(text.rfind(R"({"event_info_type":"old_a", "n":1}{"event_info_type":"old_c"}{)", 0), 0u) << text;
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::WARNING, "1 stored records were not readable"));
    Frames(3);
    for (const char* page : {"0", "1", "2", "3"})
        EXPECT_FALSE(core.GetString(Pages::ITEM_JSON, std::nullopt, page).has_value()) << page;
}

// Past the limit the oldest records are dropped, counted and logged; the newest are kept.
TEST_F(AnalyticsTest, AFullQueueDropsTheOldestRecordsAndCountsThem)
{
    AnalyticsManagerDef def = Def("");
    def.settings.queueLimit = 3;
    Start(def);
    for (int32_t level = 1; level <= 5; ++level)
        SendLevel(level);
    const AnalyticProviderLocalStorage& queue = Firehose().LocalStorage();
    EXPECT_EQ(queue.ItemCount(), 3);
    EXPECT_EQ(queue.DroppedCount(), 2);
    EXPECT_EQ(Atrium::Core()->GetInt(Pages::ITEM_DROPPED_COUNT, 0), 2);
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::WARNING, "the oldest records are being dropped"));
    std::vector<int32_t> kept;
    for (int32_t page = queue.FirstIndex(); page < queue.EndIndex(); ++page)
        kept.push_back(
            LevelsOf({*MWCore::Utils::JsonReader(queue.ReadPage(page).value_or("")).Read()->AsObject()})[0]);
    EXPECT_EQ(kept, (std::vector<int32_t>{3, 4, 5}));
    Frames(3);
    EXPECT_FALSE(Atrium::Core()->GetString(Pages::ITEM_JSON, std::nullopt, "0").has_value())
        << "dropped texts go";
}

// Without an acceptable endpoint nothing leaves the machine and the records stay queued; a
// refused one is reported once.
TEST_F(AnalyticsTest, OnlyAnAcceptableEndpointIsUploadedTo)
{
    struct Case
    {
        std::string endpoint;
        AnalyticsEndpoint::Verdict verdict;
    };
    const Case cases[] = {
        {"", AnalyticsEndpoint::Verdict::EMPTY},
        {"http://example.com/collect", AnalyticsEndpoint::Verdict::REFUSED},
        {"ftp://127.0.0.1/collect", AnalyticsEndpoint::Verdict::REFUSED},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.endpoint);
        m_log.Clear();
        Start(Def(c.endpoint));
        EXPECT_EQ(Firehose().EndpointVerdict(), c.verdict);
        SendLevel(1);
        SendLevel(2);
        Access()->FlushSession();
        Frames(3);
        EXPECT_EQ(Firehose().LocalStorage().ItemCount(), 2);
        EXPECT_EQ(Firehose().State(), State::IDLE);
        EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR),
                  c.verdict == AnalyticsEndpoint::Verdict::REFUSED ? 1u : 0u);
        m_services.reset();
        World().SetClock(&m_clock);
        m_prefs.DeleteAll();
    }
}

// With no time to spare the batch is built a page per frame; it is still one request, and
// records arriving meanwhile go in the next.
TEST_F(AnalyticsTest, ALargeBatchIsBuiltOverSeveralFramesAndSentOnce)
{
    AnalyticsManagerDef def = Def(m_server.Url("/collect"));
    def.uploadSliceBudgetMicroseconds = 0;
    AnalyticsManager& manager = Start(def);
    manager.OnSuspend(true);
    for (int32_t level = 1; level <= 5; ++level)
        SendLevel(level);
    manager.FlushSession();
    Frames(2);
    EXPECT_EQ(Firehose().State(), State::BUILDING);
    manager.OnSuspend(false);
    SendLevel(6);
    ASSERT_TRUE(
        FramesUntil([&] { return m_server.RequestCount() == 2 && Firehose().State() == State::IDLE; }));
    EXPECT_EQ(LevelsPerUpload(Uploads()), (Levels{{1, 2, 3, 4, 5}, {6}}));
}

} // namespace
