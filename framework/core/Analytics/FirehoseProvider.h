#pragma once
// The upload provider: every record it receives becomes a page of the durable queue
// (AnalyticProviderLocalStorage) and, unless the application is suspending, a flush starts. A
// flush takes the pages waiting at that moment as one batch: their compact JSON texts back to
// back, form-encoded, POSTed to the endpoint of the settings. The body is built at the start of
// the following frames, a slice of pages per frame within a time budget, so that a large batch
// never holds up a frame; only one batch is on its way at a time, and records received
// meanwhile go with the next one.
//
// A batch leaves the queue only when the server answers 2xx. On any failure (an error status,
// a refused connection, a time-out) its pages stay and the flush is retried after a delay that
// doubles with each failure; since a page is never in two requests at once and delivered pages
// are removed before the next batch is taken, nothing is sent twice by the retries.
//
// With an empty endpoint nothing is uploaded and records stay queued; an endpoint that is not
// https (or http to this machine) is refused with one logged error and records stay queued too.

#include "framework/core/Analytics/AnalyticProviderLocalStorage.h"
#include "framework/core/Analytics/AnalyticsEndpoint.h"
#include "framework/core/Analytics/AnalyticsSettings.h"
#include "framework/core/Analytics/IAnalyticsProvider.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/FrameSystem.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace MWAnalytics::Analytics
{

struct FirehoseProviderDef
{
    AnalyticsSettings settings;
    // Milliseconds since 1970-01-01 UTC, for "event_info_submitted"; the system clock when empty.
    std::function<int64_t()> nowMs;
    // Main-thread time per frame for building a batch and deleting delivered pages.
    int32_t sliceBudgetMicroseconds = 500;
    double retryDelaySeconds = 5.0;
    double maxRetryDelaySeconds = 300.0;
};

class FirehoseProvider final : public IAnalyticsProvider, private Engine::FrameSystem
{
public:
    static constexpr std::string_view CACHE_KEY = "FirehoseAnalyticsProviderCache";
    // A flush starts once this many records have been received since the last one.
    static constexpr int32_t PROTO_MAX_CACHE_ENTRY_COUNT = 1;
    static constexpr int32_t ORDER = 0;

    enum class UploadState : int32_t
    {
        IDLE = 0,
        BUILDING = 1,         // the body is being built, a slice per frame
        SENDING = 2,          // the request is on its way
        WAITING_TO_RETRY = 3, // the last request failed; the next try waits for its time
    };

    explicit FirehoseProvider(FirehoseProviderDef def);
    ~FirehoseProvider() override;
    FirehoseProvider(const FirehoseProvider&) = delete;
    FirehoseProvider& operator=(const FirehoseProvider&) = delete;

    int32_t Order() const override { return m_order; }
    void SendEvent(const BaseSchema& event) override;
    void Flush() override;
    void FlushSession() override;
    void OnSuspend(bool suspending) override { m_suspendHasBegun = suspending; }

    // The record as it travels: its parameters, then "event_info_submitted" and
    // "event_info_type" (and "event_join_id" for an open record with a join key), as compact
    // JSON.
    static std::string RecordText(const BaseSchema& event, int64_t submittedMs);

    UploadState State() const { return m_state; }
    bool SuspendHasBegun() const { return m_suspendHasBegun; }
    AnalyticsEndpoint::Verdict EndpointVerdict() const { return m_endpointVerdict; }
    // Records received since the last batch was taken.
    size_t CachedCount() const { return m_eventCache.size(); }
    int32_t ConsecutiveFailures() const { return m_failures; }
    // Records in the batch being built or sent.
    int32_t BatchRecordCount() const { return m_batchRecords; }
    const AnalyticProviderLocalStorage& LocalStorage() const { return m_localStorage; }

private:
    using SteadyClock = std::chrono::steady_clock;

    void BeginFrame() override;
    void RequestFlush(bool force);
    void TryStartBatch();
    void BuildSome(SteadyClock::time_point deadline);
    void AddPageToBody(int32_t page);
    void ReserveForTheRest();
    void SendBatch();
    void OnUploadFinished(const Engine::HttpResult& result);
    void ReportDroppedRecords();
    bool HasFrameWork() const;
    void EnsureRegistered();
    void OnWorldReset();
    int64_t NowMs() const;

    FirehoseProviderDef m_def;
    AnalyticProviderLocalStorage m_localStorage;
    // Page numbers of the records received since the last batch was taken.
    std::vector<int32_t> m_eventCache;
    int32_t m_order = ORDER;
    bool m_suspendHasBegun = false;

    AnalyticsEndpoint::Verdict m_endpointVerdict = AnalyticsEndpoint::Verdict::EMPTY;
    UploadState m_state = UploadState::IDLE;
    bool m_flushRequested = false;
    bool m_forceFlush = false; // the requested flush goes even while suspending
    // Pages from here on were written by this process and are sent as they are; older ones are
    // checked (and rewritten compactly) first, since another version may have written them.
    int32_t m_ownPagesFrom = 0;
    int32_t m_batchBegin = 0;
    int32_t m_batchEnd = 0;
    int32_t m_cursor = 0;
    int32_t m_batchRecords = 0;
    int32_t m_batchSkipped = 0;
    std::string m_body;
    Engine::HttpRequestId m_requestId = 0;
    int32_t m_failures = 0;
    double m_retryAt = 0.0;
    int32_t m_reportedDropped = 0;
    bool m_registered = false;
    int m_resetHookId = 0;
};

} // namespace MWAnalytics::Analytics
