#include "framework/core/Analytics/FirehoseProvider.h"

#include "framework/core/Analytics/OpenSchema.h"
#include "framework/core/Json/JsonReader.h"
#include "framework/core/Json/JsonWriter.h"
#include "platform/core/Log.h"
#include "platform/net/UrlEncoding.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace MWAnalytics::Analytics
{
namespace
{
// Last of all: after the HTTP client has delivered this frame's results, and, since a system
// added in the middle of a frame step lands at the end of the list, without moving any other.
constexpr int FRAME_PRIORITY = std::numeric_limits<int>::max();
constexpr int32_t PURGE_STEP = 32;

void AppendKey(std::string& out, bool& first, std::string_view key)
{
    if (!first)
        out += ", ";
    first = false;
    MWCore::Utils::JsonWriter::AppendString(out, key);
    out += ':';
}

void AppendTextMember(std::string& out, bool& first, std::string_view key, std::string_view text)
{
    AppendKey(out, first, key);
    MWCore::Utils::JsonWriter::AppendString(out, text);
}
} // namespace

FirehoseProvider::FirehoseProvider(FirehoseProviderDef def)
    : m_def(std::move(def)), m_localStorage(m_def.settings.Sanitised().queueLimit)
{
    m_def.settings = m_def.settings.Sanitised();
    m_ownPagesFrom = m_localStorage.EndIndex();
    std::string reason;
    m_endpointVerdict = AnalyticsEndpoint::Check(m_def.settings.endpoint, &reason);
    if (m_endpointVerdict == AnalyticsEndpoint::Verdict::REFUSED)
        Engine::Log::Error("Analytics: the upload endpoint is refused: " + reason +
                           "; records stay queued and nothing is uploaded");
    else if (m_endpointVerdict == AnalyticsEndpoint::Verdict::EMPTY)
        Engine::Log::Debug("Analytics: no upload endpoint is set; records stay queued");
    if (!m_localStorage.IsAvailable())
        Engine::Log::Warning("Analytics: there is no save store; records cannot be queued or uploaded");
    m_reportedDropped = m_localStorage.DroppedCount();
    m_resetHookId = Engine::World::Get().AddResetHook([this] { OnWorldReset(); });
    // Registered for good: systems may not leave the world's list in the middle of a frame
    // step, so the provider stays on it and does nothing in the frames without work.
    EnsureRegistered();
}

FirehoseProvider::~FirehoseProvider()
{
    if (m_requestId != 0)
        Engine::HttpClient::Get().Cancel(m_requestId);
    Engine::World& world = Engine::World::Get();
    if (m_registered)
        world.RemoveSystem(this);
    world.RemoveResetHook(m_resetHookId);
}

void FirehoseProvider::OnWorldReset()
{
    // The world forgets its systems and the HTTP client abandons its requests (no callback).
    m_registered = false;
    if (m_state == UploadState::SENDING || m_state == UploadState::BUILDING)
    {
        m_requestId = 0;
        m_state = UploadState::IDLE;
        m_flushRequested = true;
    }
    EnsureRegistered();
}

int64_t FirehoseProvider::NowMs() const
{
    if (m_def.nowMs)
        return m_def.nowMs();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string FirehoseProvider::RecordText(const BaseSchema& event, int64_t submittedMs)
{
    std::string out;
    out.reserve(1024);
    MWCore::Utils::JsonWriter writer(out, false);
    bool first = true;
    out += '{';
    for (const ParameterDictionary::Member& member : event.DataDict())
    {
        const std::string_view key = member.Key();
        if (key == EventInfoSubmitted::KEY || key == EventInfoType::KEY || key == EventJointID::KEY)
            continue;
        AppendKey(out, first, key);
        writer.Write(member.Value());
    }
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof(digits), submittedMs);
    AppendTextMember(out, first, EventInfoSubmitted::KEY, std::string_view(digits, written.ptr - digits));
    AppendTextMember(out, first, EventInfoType::KEY, event.EventName());
    if (const auto* open = dynamic_cast<const OpenSchema*>(&event); open && open->RequiresJoinKey())
        AppendTextMember(out, first, EventJointID::KEY, open->JoinKey());
    out += '}';
    return out;
}

void FirehoseProvider::SendEvent(const BaseSchema& event)
{
    const int32_t page = m_localStorage.AppendPage(RecordText(event, NowMs()));
    if (page < 0)
        return;
    // Only the count matters for long; keep it from growing without bound while nothing flushes.
    if (m_eventCache.size() >= static_cast<size_t>(m_localStorage.Capacity()))
        m_eventCache.erase(m_eventCache.begin(), m_eventCache.begin() + m_eventCache.size() / 2);
    m_eventCache.push_back(page);
    if (!m_suspendHasBegun && m_eventCache.size() >= static_cast<size_t>(PROTO_MAX_CACHE_ENTRY_COUNT))
        RequestFlush(false);
}

void FirehoseProvider::Flush()
{
    if (!m_suspendHasBegun && !m_eventCache.empty())
        RequestFlush(false);
}

void FirehoseProvider::FlushSession()
{
    // A session flush does not wait for the retry delay of an earlier failure.
    if (m_state == UploadState::WAITING_TO_RETRY)
        m_state = UploadState::IDLE;
    RequestFlush(true);
}

void FirehoseProvider::RequestFlush(bool force)
{
    m_flushRequested = true;
    m_forceFlush = m_forceFlush || force;
    TryStartBatch();
}

void FirehoseProvider::TryStartBatch()
{
    if (m_state != UploadState::IDLE || !m_flushRequested)
        return;
    if (m_suspendHasBegun && !m_forceFlush)
        return;
    if (m_endpointVerdict != AnalyticsEndpoint::Verdict::ACCEPTED)
        return;
    m_flushRequested = false;
    m_forceFlush = false;
    m_eventCache.clear();
    if (m_localStorage.ItemCount() == 0)
        return;
    // The batch is the pages waiting now; later records wait for the next one.
    m_batchBegin = m_cursor = m_localStorage.FirstIndex();
    m_batchEnd = m_localStorage.EndIndex();
    m_batchRecords = 0;
    m_batchSkipped = 0;
    m_body.clear();
    m_state = UploadState::BUILDING;
}

void FirehoseProvider::EnsureRegistered()
{
    if (m_registered)
        return;
    Engine::World::Get().AddSystem(this, FRAME_PRIORITY);
    m_registered = true;
}

bool FirehoseProvider::HasFrameWork() const
{
    return m_state == UploadState::BUILDING || m_state == UploadState::WAITING_TO_RETRY ||
           m_localStorage.HasPurgeWork();
}

void FirehoseProvider::BeginFrame()
{
    if (!HasFrameWork())
        return;
    const SteadyClock::time_point deadline =
        SteadyClock::now() + std::chrono::microseconds(std::max(m_def.sliceBudgetMicroseconds, 0));
    if (m_state == UploadState::WAITING_TO_RETRY && Engine::World::Get().GetClock().Now() >= m_retryAt)
    {
        m_state = UploadState::IDLE;
        m_flushRequested = true;
        TryStartBatch();
    }
    if (m_state == UploadState::BUILDING)
        BuildSome(deadline);
    while (m_localStorage.HasPurgeWork() && SteadyClock::now() < deadline)
        m_localStorage.PurgeSome(PURGE_STEP);
}

void FirehoseProvider::BuildSome(SteadyClock::time_point deadline)
{
    // At least one page per frame, however small the budget.
    bool madeProgress = false;
    while (m_cursor < m_batchEnd)
    {
        if (madeProgress && SteadyClock::now() >= deadline)
            return;
        // Pages dropped from a full queue while the batch was being built are gone.
        m_cursor = std::max(m_cursor, m_localStorage.FirstIndex());
        if (m_cursor >= m_batchEnd)
            break;
        AddPageToBody(m_cursor++);
        ReserveForTheRest();
        madeProgress = true;
    }
    SendBatch();
}

void FirehoseProvider::ReserveForTheRest()
{
    // Growing a large body by doubling would copy all of it within one frame: reserve what
    // the pages so far suggest the whole batch needs, with a margin, before that happens.
    const int32_t done = m_batchRecords + m_batchSkipped;
    if (done == 0 || m_body.size() * 8 < m_body.capacity() * 7)
        return;
    const double perPage = static_cast<double>(m_body.size()) / done;
    const double expected = perPage * (m_batchEnd - m_batchBegin) * 1.25 + 4096.0;
    if (expected > static_cast<double>(m_body.capacity()))
        m_body.reserve(static_cast<size_t>(expected));
}

void FirehoseProvider::AddPageToBody(int32_t page)
{
    std::optional<std::string> text = m_localStorage.ReadPage(page);
    if (text && page < m_ownPagesFrom)
    {
        // Written by an earlier run or another version: only a JSON object with members goes,
        // rewritten compactly (so that nothing after the object travels with it).
        std::optional<MWCore::Utils::JsonValue> value = MWCore::Utils::JsonReader(*text).Read();
        const MWCore::Utils::JsonObject* object = value ? value->AsObject() : nullptr;
        std::string compact;
        if (object && !object->Empty() && MWCore::Utils::JsonWriter(compact, false).Write(*object))
            text = std::move(compact);
        else
            text.reset();
    }
    if (!text || text->empty())
    {
        ++m_batchSkipped;
        return;
    }
    // Form-encoding works byte by byte, so encoding each text in turn encodes the concatenation.
    m_body += Engine::UrlEncoding::FormEncodeComponent(*text);
    ++m_batchRecords;
}

void FirehoseProvider::SendBatch()
{
    if (m_batchSkipped > 0)
        Engine::Log::Warning("Analytics: " + std::to_string(m_batchSkipped) +
                             " stored records were not readable and are dropped");
    if (m_batchRecords == 0)
    {
        m_localStorage.RemovePagesBefore(m_batchEnd);
        m_state = UploadState::IDLE;
        TryStartBatch();
        return;
    }
    Engine::HttpRequestOptions options;
    options.totalTimeoutMs = m_def.settings.requestTimeoutMs;
    options.connectTimeoutMs = std::min(options.connectTimeoutMs, options.totalTimeoutMs);
    m_state = UploadState::SENDING;
    m_requestId = Engine::HttpClient::Get().Post(
        m_def.settings.endpoint, std::move(m_body), Engine::HttpClient::FORM_CONTENT_TYPE,
        [this](const Engine::HttpResult& result) { OnUploadFinished(result); }, options);
    m_body = std::string();
}

void FirehoseProvider::OnUploadFinished(const Engine::HttpResult& result)
{
    m_requestId = 0;
    if (result.ok && result.status >= 200 && result.status < 300)
    {
        m_localStorage.RemovePagesBefore(m_batchEnd);
        m_failures = 0;
        m_state = UploadState::IDLE;
        ReportDroppedRecords();
    }
    else
    {
        ++m_failures;
        const double delay = std::min(m_def.retryDelaySeconds * std::pow(2.0, std::min(m_failures - 1, 30)),
                                      m_def.maxRetryDelaySeconds);
        m_retryAt = Engine::World::Get().GetClock().Now() + delay;
        m_state = UploadState::WAITING_TO_RETRY;
        Engine::Log::Warning("Analytics: an upload of " + std::to_string(m_batchRecords) +
                             " records failed (" +
                             (result.error.empty() ? "HTTP " + std::to_string(result.status) : result.error) +
                             "); they stay queued and are sent again in " +
                             std::to_string(static_cast<int64_t>(std::ceil(delay))) + " s");
    }
    m_batchRecords = 0;
    TryStartBatch();
}

void FirehoseProvider::ReportDroppedRecords()
{
    const int32_t dropped = m_localStorage.DroppedCount();
    if (dropped == m_reportedDropped)
        return;
    Engine::Log::Warning("Analytics: " + std::to_string(dropped - m_reportedDropped) +
                         " records were dropped unsent because the upload queue was full (" +
                         std::to_string(dropped) + " on this install)");
    m_reportedDropped = dropped;
}

} // namespace MWAnalytics::Analytics
