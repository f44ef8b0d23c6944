// Analytics on the main thread. Recording one record and queueing it for upload (a record with
// its common parameters, its JSON text, a page in the save store's memory) against a plain
// std::map insert of the same keys and values, measured in the same run ("ratio_vs_map").
// Then 10,000 queued records flushed as one batch to a local HTTP responder: every frame until
// the batch is delivered and its pages are cleared is timed, and the worst one is reported
// ("worst_frame_ms", wall time, and "worst_frame_cpu_ms", the main thread's own CPU time, which
// leaves out the time the thread waited for the core while the HTTP worker and the responder
// ran: on one pinned core that waiting dominates the wall time; the CPU time must stay under
// 1 ms). The engine's HTTP client starts its transport
// (libcurl's global set-up, on the calling thread) with the first request of the process; that
// one-time cost is measured on its own ("http_client_start_ms") before the batch runs.

#include "framework/core/Analytics/AnalyticsAccess.h"
#include "framework/core/Analytics/AnalyticsManager.h"
#include "framework/core/Analytics/FirehoseProvider.h"
#include "framework/core/Analytics/GameLevelProgressSchema.h"
#include "framework/core/Atrium/Atrium.h"
#include "framework/core/SaveData/SaveDataManager.h"
#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/scene/World.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace
{
using namespace MWAnalytics::Analytics;
using Clock = std::chrono::steady_clock;

// The calling thread's own CPU time in milliseconds.
double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

constexpr int RECORDS_PER_RUN = 5000;
constexpr int BATCH_RECORDS = 10000;

double s_mapInsertNs = 0.0;

class NoProjectBuckets : public MWCore::SaveData::SaveDataManager::IDelegate
{
public:
    void CreateProjectBuckets(std::vector<std::unique_ptr<MWCore::SaveData::BucketBase>>&) override {}
};

// The core's save store over memory preferences and an analytics manager in the Atrium.
class AnalyticsWorld
{
public:
    explicit AnalyticsWorld(AnalyticsManagerDef def)
        : m_store(std::make_unique<MWCore::SaveData::SaveDataManager>(m_prefs))
    {
        Engine::World::Get().Reset();
        m_store->Initialise(&m_buckets);
        MWCore::Atrium::Instance().InitialiseCoreAtrium(m_store.get());
        MWCore::Atrium::Instance().InitialiseGameCoreAtrium();
        def.bundleId = "com.bench.squad";
        MWCore::Atrium::Instance().InitialiseAnalyticsAtrium(
            std::make_unique<AnalyticsManager>(std::move(def)));
    }
    ~AnalyticsWorld() { Engine::World::Get().Reset(); }

    MWCore::AnalyticsAccess& Access() { return *MWCore::Atrium::Analytics(); }

private:
    Engine::MemoryPreferences m_prefs;
    NoProjectBuckets m_buckets;
    std::unique_ptr<MWCore::SaveData::SaveDataManager> m_store;
};

// Answers every POST on 127.0.0.1 with 200 once it has read the whole body.
class LocalResponder
{
public:
    LocalResponder()
    {
        m_socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        listen(m_socket, 8);
        m_thread = std::thread([this] { Serve(); });
    }
    ~LocalResponder()
    {
        m_stop = true;
        shutdown(m_socket, SHUT_RDWR);
        close(m_socket);
        m_thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/collect"; }

private:
    void Serve()
    {
        while (!m_stop)
        {
            const int connection = accept(m_socket, nullptr, nullptr);
            if (connection < 0)
                return;
            std::string request;
            char buffer[65536];
            size_t headerEnd = std::string::npos;
            size_t contentLength = 0;
            while (true)
            {
                const ssize_t read = recv(connection, buffer, sizeof(buffer), 0);
                if (read <= 0)
                    break;
                request.append(buffer, static_cast<size_t>(read));
                if (headerEnd == std::string::npos &&
                    (headerEnd = request.find("\r\n\r\n")) != std::string::npos)
                {
                    std::string headers = request.substr(0, headerEnd);
                    std::transform(headers.begin(), headers.end(), headers.begin(), ::tolower);
                    if (const size_t at = headers.find("content-length:"); at != std::string::npos)
                        contentLength = std::stoul(headers.substr(at + 15));
                }
                if (headerEnd != std::string::npos && request.size() >= headerEnd + 4 + contentLength)
                    break;
            }
            const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
            close(connection);
        }
    }

    int m_socket = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// What a level-progress record holds: the common parameters and its own three.
void BM_MapInsertReference(benchmark::State& state)
{
    const std::pair<const char*, const char*> members[] = {
        {"event_info_created", "1700000000000"},
        {"event_info_timezone_offset", "5.5"},
        {"app_session_id", "1"},
        {"game_session_id", "0123456789ABCDEF0123456789ABCDEF"},
        {"game_device_version", "0.0.1.0"},
        {"game_info_id", "com.bench.squad"},
        {"game_vendor_id", "01234567-89AB-4CDE-8F01-23456789ABCD"},
        {"game_level_value", "3"},
        {"game_stage_value", "1"},
        {"game_stage_context", "complete"},
        {"event_info_submitted", "1700000000000"},
        {"event_info_type", "game_level_progress"},
    };
    int64_t count = 0;
    const Clock::time_point start = Clock::now();
    for (auto _ : state)
    {
        std::map<std::string, std::string> record;
        for (const auto& [key, value] : members)
            record.emplace(key, value);
        benchmark::DoNotOptimize(record.size());
        ++count;
    }
    s_mapInsertNs = std::chrono::duration<double, std::nano>(Clock::now() - start).count() / count;
    state.counters["ns_per_record"] = s_mapInsertNs;
}

// Recording and queueing; no endpoint, so nothing else happens on the way.
void BM_RecordAndQueue(benchmark::State& state)
{
    Engine::Log::SetStderrEnabled(false);
    AnalyticsManagerDef def;
    def.settings.queueLimit = RECORDS_PER_RUN * 2;
    def.addDebugProvider = false;
    AnalyticsWorld world(std::move(def));
    MWCore::AnalyticsAccess& access = world.Access();
    int32_t level = 0;
    const Clock::time_point start = Clock::now();
    for (auto _ : state)
        access.AddEvent(
            GameLevelProgressSchema(++level, 1, GameLevelProgressSchema::ProgressState::COMPLETE));
    const double ns =
        std::chrono::duration<double, std::nano>(Clock::now() - start).count() / state.iterations();
    state.counters["ns_per_record"] = ns;
    if (s_mapInsertNs > 0.0)
        state.counters["ratio_vs_map"] = ns / s_mapInsertNs;
    Engine::Log::SetStderrEnabled(true);
}

// The first request of the process, with the frames until its answer: the slowest frame is
// the start of the client's transport.
double StartHttpClient(const std::string& url)
{
    Engine::World::Get().Reset();
    bool done = false;
    const Clock::time_point begin = Clock::now();
    Engine::HttpClient::Get().Post(url, "warm-up", Engine::HttpClient::FORM_CONTENT_TYPE,
                                   [&done](const Engine::HttpResult&) { done = true; });
    const double startMs = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    while (!done)
    {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        Engine::World::Get().RunFrame();
    }
    return startMs;
}

// 10,000 records queued while suspending, then one session flush: frames run until the batch
// is delivered and its pages are gone; each frame's main-thread time is measured.
void BM_FlushTenThousandRecordsInOneBatch(benchmark::State& state)
{
    Engine::Log::SetStderrEnabled(false);
    LocalResponder responder;
    static const double s_httpClientStartMs = StartHttpClient(responder.Url());
    state.counters["http_client_start_ms"] = s_httpClientStartMs;
    double worstFrameMs = 0.0;
    double worstFrameCpuMs = 0.0;
    int64_t frames = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        AnalyticsManagerDef def;
        def.settings.endpoint = responder.Url();
        def.settings.queueLimit = BATCH_RECORDS;
        def.settings.requestTimeoutMs = 60000;
        def.addDebugProvider = false;
        AnalyticsWorld world(std::move(def));
        AnalyticsManager& manager = *world.Access().Manager();
        manager.OnSuspend(true);
        for (int32_t level = 0; level < BATCH_RECORDS; ++level)
            world.Access().AddEvent(
                GameLevelProgressSchema(level, 1, GameLevelProgressSchema::ProgressState::START));
        state.ResumeTiming();

        manager.FlushSession();
        const FirehoseProvider& firehose = *manager.Firehose();
        while (firehose.LocalStorage().ItemCount() > 0 || firehose.LocalStorage().HasPurgeWork())
        {
            const Clock::time_point begin = Clock::now();
            const double cpuBegin = ThreadCpuMs();
            Engine::World::Get().RunFrame();
            worstFrameCpuMs = std::max(worstFrameCpuMs, ThreadCpuMs() - cpuBegin);
            worstFrameMs = std::max(worstFrameMs,
                                    std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
            ++frames;
            if (firehose.State() == FirehoseProvider::UploadState::SENDING)
                std::this_thread::sleep_for(std::chrono::microseconds(200)); // a frame's worth of waiting
            if (firehose.State() == FirehoseProvider::UploadState::WAITING_TO_RETRY)
            {
                state.SkipWithError("the upload failed");
                break;
            }
        }
    }
    state.counters["worst_frame_ms"] = worstFrameMs;
    state.counters["worst_frame_cpu_ms"] = worstFrameCpuMs;
    state.counters["frames_per_batch"] = static_cast<double>(frames) / state.iterations();
    Engine::Log::SetStderrEnabled(true);
}

BENCHMARK(BM_MapInsertReference);
BENCHMARK(BM_RecordAndQueue)->Iterations(RECORDS_PER_RUN)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FlushTenThousandRecordsInOneBatch)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
