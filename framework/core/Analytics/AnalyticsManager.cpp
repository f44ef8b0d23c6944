/*
 * Passes records to an ordered list of providers. Closed records go straight through; open ones
 * wait in two containers until they are closed by key or swept up by a pause, then refresh their
 * parameters and take the same sending path. Construction sets up providers, vendor ID and game
 * session ID in that order, because each later step uses the earlier ones. A pause ends the
 * session and empties the open records; a resume first decides whether the game session ID still
 * holds, then reports the start.
 */
#include "framework/core/Analytics/AnalyticsManager.h"

#include "framework/core/Analytics/Attribution/AttributionAccess.h"
#include "framework/core/Analytics/DebugProvider.h"
#include "framework/core/Analytics/FirehoseProvider.h"
#include "framework/core/Analytics/InstallId.h"
#include "framework/core/Analytics/Md5.h"
#include "framework/core/Analytics/PlayerCreatedSchema.h"
#include "framework/core/Analytics/PlayerInstallSchema.h"
#include "framework/core/Analytics/SessionSchema.h"
#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Atrium/CoreAccess.h"
#include "framework/core/Atrium/GameCoreAccess.h"
#include "framework/core/SaveData/Buckets/BucketAnalytics.h"
#include "framework/core/SaveData/Buckets/BucketCore.h"
#include "framework/core/SaveData/Buckets/BucketDevice.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <exception>
#include <limits>

namespace MWAnalytics::Analytics
{
namespace
{
// Cleared only by the manager it points at, so destroying an older manager leaves a newer one
// active.
AnalyticsManager* s_active = nullptr;
constexpr int64_t TIMEZONE_CHECK_INTERVAL_MS = 60000;

float LocalOffsetHours(int64_t nowMs)
{
    const std::time_t seconds = static_cast<std::time_t>(nowMs / 1000);
    std::tm local{};
#if defined(_WIN32)
    std::tm utc{};
    localtime_s(&local, &seconds);
    gmtime_s(&utc, &seconds);
    // mktime reads both times as local, so their difference is the offset. gmtime_s leaves the
    // daylight flag at 0; at UTC+2 in summer, 14:00 local against 12:00 read as standard time
    // would give 1 hour instead of 2.
    utc.tm_isdst = local.tm_isdst;
    return static_cast<float>(std::difftime(std::mktime(&local), std::mktime(&utc)) / 3600.0);
#else
    localtime_r(&seconds, &local);
    // tm_gmtoff is in seconds east of UTC: 19800 gives 5.5.
    return static_cast<float>(local.tm_gmtoff) / 3600.0f;
#endif
}
} // namespace

AnalyticsManager::AnalyticsManager(AnalyticsManagerDef def) : m_def(std::move(def))
{
    m_def.settings = m_def.settings.Sanitised();
    m_enabled = m_def.settings.enabled;
    // Set before Start(), which may already build the install record, and records take their
    // common parameters from the active manager.
    s_active = this;
    Start();
}

AnalyticsManager::~AnalyticsManager()
{
    // The providers may still be handed records by the open ones' owners: drop them first.
    m_openEvents.clear();
    m_keyedEvents.clear();
    m_providers.clear();
    if (s_active == this)
        s_active = nullptr;
}

AnalyticsManager* AnalyticsManager::Active()
{
    return s_active;
}

void AnalyticsManager::Start()
{
    if (m_enabled)
    {
        FirehoseProviderDef firehose;
        firehose.settings = m_def.settings;
        // Capturing this is sound because the manager owns the provider and cannot be copied or
        // moved.
        firehose.nowMs = [this] { return NowMs(); };
        firehose.sliceBudgetMicroseconds = m_def.uploadSliceBudgetMicroseconds;
        firehose.retryDelaySeconds = m_def.retryDelaySeconds;
        firehose.maxRetryDelaySeconds = m_def.maxRetryDelaySeconds;
        AddProvider(std::make_unique<FirehoseProvider>(std::move(firehose)));
        if (m_def.addDebugProvider)
            AddProvider(std::make_unique<DebugProvider>());
        LoadOrCreateVendorID();
    }
    // Comes after the vendor ID, which goes into the hash. With analytics off the vendor ID stays
    // empty, but a session ID is still made.
    RenewGameSessionID();
    // Equal times let a first resume within the timeout keep the ID just made.
    m_sessionStartTime = m_sessionEndTime = NowMs();
    m_hasSessionTimes = true;
    SendInstallEventOnce();
}

void AnalyticsManager::AddProvider(std::unique_ptr<IAnalyticsProvider> provider)
{
    if (!provider)
        return;
    // Non-owning shortcuts into the provider list; the first provider of each type keeps its
    // place.
    if (auto* firehose = dynamic_cast<FirehoseProvider*>(provider.get()); firehose && !m_firehose)
        m_firehose = firehose;
    if (auto* debug = dynamic_cast<DebugProvider*>(provider.get()); debug && !m_debug)
        m_debug = debug;
    const int32_t order = provider->Order();
    // upper_bound puts a newcomer behind those of equal order: 10 added to 0, 10, 20 lands between
    // 10 and 20.
    const auto at = std::upper_bound(m_providers.begin(), m_providers.end(), order,
                                     [](int32_t value, const auto& other) { return value < other->Order(); });
    m_providers.insert(at, std::move(provider));
}

void AnalyticsManager::LoadOrCreateVendorID()
{
    using MWCore::SaveData::BucketDevice;
    MWCore::CoreAccess* core = MWCore::Atrium::Core();
    if (core)
        m_vendorId = core->GetString(BucketDevice::VENDOR_ID, std::nullopt).value_or("");
    if (!m_vendorId.empty())
        return;
    // A random install ID: nothing about the device can be read back from it.
    m_vendorId = InstallId::Generate();
    // Without core access the ID lasts only as long as this manager.
    if (core)
        core->SetString(BucketDevice::VENDOR_ID, m_vendorId);
}

void AnalyticsManager::RenewGameSessionID()
{
    m_gameSessionId = Md5::HexUpper(m_vendorId + std::to_string(NowMs()));
}

void AnalyticsManager::SendInstallEventOnce()
{
    using MWCore::SaveData::BucketAnalytics;
    MWCore::CoreAccess* core = MWCore::Atrium::Core();
    // Switched off, the install is reported once analytics runs.
    if (!m_enabled || !core || core->GetBool(BucketAnalytics::SENT_PLAYER_INSTALL_EVENT, false))
        return;
    AddEvent(PlayerInstallSchema(Engine::DeviceInfo::PlatformName()));
    // Marks the record as handed to the providers, not as delivered: SendToProviders() catches
    // their exceptions, so this line is reached either way.
    core->SetBool(BucketAnalytics::SENT_PLAYER_INSTALL_EVENT, true);
}

int64_t AnalyticsManager::NowMs() const
{
    if (m_def.nowMs)
        return m_def.nowMs();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

float AnalyticsManager::TimezoneOffsetHours() const
{
    return TimezoneOffsetHoursAt(NowMs());
}

float AnalyticsManager::TimezoneOffsetHoursAt(int64_t now) const
{
    if (m_def.timezoneOffsetHours)
        return m_def.timezoneOffsetHours();
    // A lookup at 1000000 serves times from there up to 1059999; 1060000 looks again, and so does
    // 999999, when the clock was set back. The first test is true for the initial minimum value,
    // so the subtraction, which would overflow there, is not evaluated.
    if (now >= m_timezoneCheckedUntilMs || now < m_timezoneCheckedUntilMs - TIMEZONE_CHECK_INTERVAL_MS)
    {
        m_timezoneOffsetHours = LocalOffsetHours(now);
        m_timezoneCheckedUntilMs = now + TIMEZONE_CHECK_INTERVAL_MS;
    }
    return m_timezoneOffsetHours;
}

int32_t AnalyticsManager::CurrentLevel() const
{
    MWCore::GameCoreAccess* gameCore = MWCore::Atrium::GameCore();
    return gameCore ? gameCore->ProgressManager()->GetCurrentLevel() : 0;
}

int32_t AnalyticsManager::CurrentStage() const
{
    MWCore::GameCoreAccess* gameCore = MWCore::Atrium::GameCore();
    return gameCore ? gameCore->ProgressManager()->GetCurrentStage() : 0;
}

void AnalyticsManager::FillCommonParameters(BaseSchema& event) const
{
    // Read once, so that the creation time and the zone offset describe the same instant.
    const int64_t now = NowMs();
    event.SetParameter<EventInfoCreated>(now);
    event.SetParameter<EventInfoTimezoneOffset>(TimezoneOffsetHoursAt(now));
    event.SetParameter<Analytics::AppSessionID>(m_def.engineSessionNumber);
    event.SetParameter<Analytics::GameSessionID>(m_gameSessionId);
    event.SetParameter<GameDeviceVersion>(std::string(GameDeviceVersion::VALUE));
    event.SetParameter<GameInfoID>(m_def.bundleId);
    event.SetParameter<GameVendorID>(m_vendorId);
}

void AnalyticsManager::AddEvent(const ClosedSchema& event)
{
    if (m_enabled)
        SendToProviders(event);
}

void AnalyticsManager::SendToProviders(const BaseSchema& event)
{
    for (const auto& provider : m_providers)
    {
        // One provider's failure does not keep the record from the others.
        try
        {
            provider->SendEvent(event);
        }
        catch (const std::exception& error)
        {
            Engine::Log::Error("Analytics: a provider failed on '" + event.EventName() +
                               "': " + error.what());
        }
        catch (...)
        {
            Engine::Log::Error("Analytics: a provider failed on '" + event.EventName() + "'");
        }
    }
}

OpenSchema* AnalyticsManager::OpenEvent(std::type_index type, std::unique_ptr<OpenSchema> event)
{
    if (OpenSchema* open = FindOpenEvent(type))
        return open;
    if (!event)
        return nullptr;
    event->MarkAsNewInstance();
    m_openEvents.emplace_back(type, std::move(event));
    // The record is held by pointer, so the returned address stays valid when the list grows,
    // until the record is closed.
    return m_openEvents.back().second.get();
}

int32_t AnalyticsManager::OpenEventWithKey(std::unique_ptr<OpenSchema> event)
{
    if (!event)
        return -1;
    // Keys count up for the life of the manager; one taken by GetOrJoinEventWithKey is skipped.
    while (m_keyedEvents.contains(m_nextKey))
        m_nextKey = m_nextKey == std::numeric_limits<int32_t>::max() ? 0 : m_nextKey + 1;
    const int32_t key = m_nextKey;
    // Moving on at once keeps a closed key from being handed out again before the count wraps. It
    // wraps to 0, never below, so -1 remains free to mean failure.
    m_nextKey = m_nextKey == std::numeric_limits<int32_t>::max() ? 0 : m_nextKey + 1;
    event->MarkAsNewInstance();
    m_keyedEvents.emplace(key, std::move(event));
    return key;
}

OpenSchema* AnalyticsManager::FindOpenEvent(std::type_index type) const
{
    for (const auto& [openType, event] : m_openEvents)
        if (openType == type)
            return event.get();
    return nullptr;
}

OpenSchema* AnalyticsManager::FindOpenEventWithKey(int32_t key) const
{
    const auto found = m_keyedEvents.find(key);
    return found == m_keyedEvents.end() ? nullptr : found->second.get();
}

OpenSchema* AnalyticsManager::JoinEventWithKey(int32_t key, std::unique_ptr<OpenSchema> event)
{
    if (OpenSchema* open = FindOpenEventWithKey(key))
        return open;
    if (!event)
        return nullptr;
    event->MarkAsNewInstance();
    // The key was just found free, so the insertion succeeds and first points at the new entry.
    return m_keyedEvents.emplace(key, std::move(event)).first->second.get();
}

bool AnalyticsManager::CloseOpenEventWithKey(int32_t key)
{
    const auto found = m_keyedEvents.find(key);
    if (found == m_keyedEvents.end())
        return false;
    // Taken out of the map before it is sent: code that calls back into the manager meanwhile
    // finds the key free, and the record lives until this function returns.
    std::unique_ptr<OpenSchema> event = std::move(found->second);
    m_keyedEvents.erase(found);
    CloseAndSend(*event);
    return true;
}

void AnalyticsManager::LogKeyTypeMismatch(int32_t key)
{
    Engine::Log::Error("Analytics: the open record under key " + std::to_string(key) + " is of another type");
}

void AnalyticsManager::CloseAndSend(OpenSchema& event)
{
    // Runs even with analytics off; only the sending depends on the switch.
    event.UpdateParameters();
    if (m_enabled)
        SendToProviders(event);
}

void AnalyticsManager::CloseAllOpenEvents()
{
    // Taken out first: a listener of a sent record may open new ones, which stay open.
    auto typed = std::move(m_openEvents);
    auto keyed = std::move(m_keyedEvents);
    m_openEvents.clear();
    m_keyedEvents.clear();
    // Records by type go out in opening order, then the keyed ones by ascending key.
    for (auto& [type, event] : typed)
        CloseAndSend(*event);
    for (auto& [key, event] : keyed)
        CloseAndSend(*event);
}

void AnalyticsManager::OnSuspend(bool suspending)
{
    for (const auto& provider : m_providers)
        provider->OnSuspend(suspending);
}

void AnalyticsManager::OnPause(bool paused)
{
    const int64_t now = NowMs();
    if (paused)
    {
        m_sessionEndTime = now;
        m_hasSessionTimes = true;
        SendSessionEvent(false);
        CloseAllOpenEvents();
        // Flushing comes last so that it covers the session end and the records just closed.
        for (const auto& provider : m_providers)
            provider->Flush();
        return;
    }
    // With an end at 500000, a resume at 620000 keeps the ID and one at 620001 renews it. An end
    // before the start means no pause was recorded since the last resume, or the clock went back;
    // that renews too. It must happen before the STARTED record is built, which takes the ID at
    // creation.
    if (!m_hasSessionTimes || m_sessionEndTime < m_sessionStartTime ||
        now - m_sessionEndTime > SESSION_TIMEOUT_MS)
        RenewGameSessionID();
    m_sessionStartTime = now;
    m_hasSessionTimes = true;
    SendSessionEvent(true);
}

void AnalyticsManager::SendSessionEvent(bool started)
{
    if (!m_enabled)
        return;
    SessionSchema event(started ? SessionSchema::State::STARTED : SessionSchema::State::ENDED);
    MWCore::CoreAccess* core = MWCore::Atrium::Core();
    if (started)
    {
        event.SetPushNotificationCount(
            core ? core->GetInt(MWCore::SaveData::BucketCore::PUSH_NOTIFICATION_COUNT, 0) : 0);
    }
    else
    {
        const MWCore::Stats::UseStatsManager* stats = core ? core->GetUseStats() : nullptr;
        // Play time and ad time choose their source separately: the callback, then the use
        // statistics, then 0.
        const int64_t playTime = m_def.sessionGameplayTimeMs ? m_def.sessionGameplayTimeMs()
                                 : stats                     ? stats->GetSessionGameplayTime()
                                                             : 0;
        const int64_t adTime = m_def.sessionAdWatchedTimeMs ? m_def.sessionAdWatchedTimeMs()
                               : stats                      ? stats->GetSessionAdWatchedTime()
                                                            : 0;
        event.SetSessionTimes(playTime, adTime);
    }
    AddEvent(event);
}

void AnalyticsManager::FlushSession()
{
    // Open records are left open here; only a pause closes them all.
    for (const auto& provider : m_providers)
        provider->FlushSession();
}

void AnalyticsManager::SendPlayerCreatedEvent()
{
    if (!m_enabled)
        return;
    // No saved flag guards this record, unlike the install one: each call sends another.
    const Engine::DeviceInfo device = m_def.deviceInfo ? *m_def.deviceInfo : Engine::DeviceInfo::Query();
    std::string attributionId;
    // A given callback wins even if it returns an empty string.
    if (m_def.attributionId)
        attributionId = m_def.attributionId();
    else if (const MWCore::AttributionAccess* attribution = MWCore::Atrium::Attribution())
        attributionId = attribution->GetAttributionID();
    AddEvent(PlayerCreatedSchema(device, m_def.segmentIds, std::move(attributionId)));
}

} // namespace MWAnalytics::Analytics
