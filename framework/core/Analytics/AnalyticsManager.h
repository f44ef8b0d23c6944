#pragma once
// The analytics manager: hands every record to its providers (the upload provider, then the
// debug provider), keeps the open records (by type and by key), the install's vendor ID and the
// two session IDs, and sends the core's lifecycle records ("player_install" when it starts on a
// new install, "app_session" at every pause and resume, "player_created" when asked).
//
// Saved values are read and written through the core access (Atrium::Core()) and the current
// level and stage through the progress access; without them the defaults apply. With analytics
// switched off (settings.enabled false) nothing is recorded or sent, but open records still
// exist as objects so that callers work unchanged.
//
// Main thread only.

#include "framework/core/Analytics/AnalyticsSettings.h"
#include "framework/core/Analytics/ClosedSchema.h"
#include "framework/core/Analytics/IAnalyticsProvider.h"
#include "framework/core/Analytics/OpenSchema.h"
#include "platform/app/DeviceInfo.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace MWAnalytics::Analytics
{

class DebugProvider;
class FirehoseProvider;

struct AnalyticsManagerDef
{
    AnalyticsSettings settings;
    // The wall clock in milliseconds since 1970-01-01 UTC; the system clock when empty.
    std::function<int64_t()> nowMs;
    // The device's offset from UTC in hours; the local time zone when empty.
    std::function<float()> timezoneOffsetHours;
    // The use statistics' per-session totals in milliseconds, for "app_session" ENDED; the core
    // access's use-statistics manager when empty.
    std::function<int64_t()> sessionGameplayTimeMs;
    std::function<int64_t()> sessionAdWatchedTimeMs;
    // The application's bundle identifier ("game_info_id").
    std::string bundleId;
    // The engine's analytics session number, in decimal ("app_session_id").
    std::string engineSessionNumber = "1";
    // For "player_created"; queried from the platform when it is sent if not given.
    std::optional<Engine::DeviceInfo> deviceInfo;
    std::vector<std::string> segmentIds;
    // The attribution service's device ID; Atrium::Attribution()'s when empty.
    std::function<std::string()> attributionId;
    // The upload provider's main-thread time per frame for building and clearing batches.
    int32_t uploadSliceBudgetMicroseconds = 500;
    // First retry after a failed upload; each further failure doubles it, up to the maximum.
    double retryDelaySeconds = 5.0;
    double maxRetryDelaySeconds = 300.0;
    bool addDebugProvider = true;
};

class AnalyticsManager
{
public:
    // A new game session when the last one ended longer ago than this on resume.
    static constexpr int64_t SESSION_TIMEOUT_MS = 120000;

    // Starts at once: the vendor ID, the session IDs and, on a new install, "player_install".
    explicit AnalyticsManager(AnalyticsManagerDef def = {});
    ~AnalyticsManager();
    AnalyticsManager(const AnalyticsManager&) = delete;
    AnalyticsManager& operator=(const AnalyticsManager&) = delete;

    // The manager made last and still alive: records take their common parameters from it.
    static AnalyticsManager* Active();

    bool Enabled() const { return m_enabled; }
    const AnalyticsSettings& Settings() const { return m_def.settings; }

    // Sends the record to every provider, in order, each in its own failure guard.
    void AddEvent(const ClosedSchema& event);

    template <typename T>
    requires std::derived_from<T, OpenSchema>
    void AddEvent(T event) { OpenEvent(std::type_index(typeid(T)), std::make_unique<T>(std::move(event))); }
    template <typename T>
    requires std::derived_from<T, OpenSchema> int32_t AddEventWithKey(T event)
    {
        return OpenEventWithKey(std::make_unique<T>(std::move(event)));
    }
    template <typename T>
    requires std::derived_from<T, OpenSchema> T* GetOrJoinEvent()
    {
        if (OpenSchema* open = FindOpenEvent(std::type_index(typeid(T))))
            return static_cast<T*>(open);
        return static_cast<T*>(OpenEvent(std::type_index(typeid(T)), std::make_unique<T>()));
    }
    // Null (with an error logged) when the record under key is of another type.
    template <typename T>
    requires std::derived_from<T, OpenSchema> T* GetOrJoinEventWithKey(int32_t key)
    {
        if (OpenSchema* open = FindOpenEventWithKey(key))
            return CheckedKeyedEvent<T>(open, key);
        return static_cast<T*>(JoinEventWithKey(key, std::make_unique<T>()));
    }
    template <typename T>
    requires std::derived_from<T, OpenSchema>
    void CloseEventWithKey(int32_t key)
    {
        if (OpenSchema* open = FindOpenEventWithKey(key); open && CheckedKeyedEvent<T>(open, key))
            CloseOpenEventWithKey(key);
    }

    // Opens the record under its type and returns it; when one of that type is open already the
    // new one is dropped and the open one returned.
    OpenSchema* OpenEvent(std::type_index type, std::unique_ptr<OpenSchema> event);
    // Opens the record under the next free key, returned.
    int32_t OpenEventWithKey(std::unique_ptr<OpenSchema> event);
    OpenSchema* FindOpenEvent(std::type_index type) const;
    OpenSchema* FindOpenEventWithKey(int32_t key) const;
    // Opens the record under the given key (which must be free) and returns it.
    OpenSchema* JoinEventWithKey(int32_t key, std::unique_ptr<OpenSchema> event);
    // Sends the record under key and drops it; false when there is none.
    bool CloseOpenEventWithKey(int32_t key);
    size_t OpenEventCount() const { return m_openEvents.size() + m_keyedEvents.size(); }

    // Application hooks, driven by the start-up: suspend notifies the providers (records sent
    // while suspending wait for the next flush); pause(true) records the session end, sends
    // "app_session" ENDED and flushes (every open record is sent and dropped, then every
    // provider flushes); pause(false) renews or keeps the game session and sends STARTED.
    void OnSuspend(bool suspending);
    void OnPause(bool paused);
    // Sends everything that is waiting, suspending or not (at quit).
    void FlushSession();
    // "player_created", with the device details.
    void SendPlayerCreatedEvent();

    const std::string& GameSessionID() const { return m_gameSessionId; }
    const std::string& AppSessionID() const { return m_def.engineSessionNumber; }
    const std::string& VendorID() const { return m_vendorId; }
    int64_t NowMs() const;
    float TimezoneOffsetHours() const;
    int32_t CurrentLevel() const;
    int32_t CurrentStage() const;

    // Sets the parameters every record carries from its creation on.
    void FillCommonParameters(BaseSchema& event) const;

    // Adds a provider, kept in Order(); the upload and debug providers are added at start.
    void AddProvider(std::unique_ptr<IAnalyticsProvider> provider);
    FirehoseProvider* Firehose() const { return m_firehose; }
    DebugProvider* Debug() const { return m_debug; }

private:
    void Start();
    float TimezoneOffsetHoursAt(int64_t now) const;
    void LoadOrCreateVendorID();
    void RenewGameSessionID();
    void SendInstallEventOnce();
    void SendSessionEvent(bool started);
    void SendToProviders(const BaseSchema& event);
    void CloseAndSend(OpenSchema& event);
    void CloseAllOpenEvents();
    template <typename T> T* CheckedKeyedEvent(OpenSchema* open, int32_t key)
    {
        if (auto* typed = dynamic_cast<T*>(open))
            return typed;
        LogKeyTypeMismatch(key);
        return nullptr;
    }
    static void LogKeyTypeMismatch(int32_t key);

    AnalyticsManagerDef m_def;
    bool m_enabled = true;
    std::vector<std::unique_ptr<IAnalyticsProvider>> m_providers;
    FirehoseProvider* m_firehose = nullptr;
    DebugProvider* m_debug = nullptr;

    // Few types are open at once: a list in opening order (the order a flush sends them in).
    std::vector<std::pair<std::type_index, std::unique_ptr<OpenSchema>>> m_openEvents;
    std::map<int32_t, std::unique_ptr<OpenSchema>> m_keyedEvents;
    int32_t m_nextKey = 0;

    std::string m_vendorId;
    std::string m_gameSessionId;
    int64_t m_sessionStartTime = 0;
    int64_t m_sessionEndTime = 0;
    bool m_hasSessionTimes = false;
    // The local offset is looked up at most once a minute: the zone rarely changes, and every
    // record carries it.
    mutable int64_t m_timezoneCheckedUntilMs = std::numeric_limits<int64_t>::min();
    mutable float m_timezoneOffsetHours = 0.0f;
};

} // namespace MWAnalytics::Analytics
