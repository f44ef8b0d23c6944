/*
 * Starts the core services once per world and passes pause, focus and quit on to them.
 * SetEnvironment supplies the settings beforehand; the first Bootstrap to awake builds the
 * services from them and hands them to the Atrium, where the later callbacks look them up again.
 * Static state records that the start-up has happened, and a world reset clears it so that the
 * next one begins afresh. A second Bootstrap in the same world removes its own object.
 */
#include "framework/core/Startup/Bootstrap.h"

#include "framework/core/Analytics/AnalyticsAccess.h"
#include "framework/core/Analytics/AnalyticsManager.h"
#include "framework/core/Analytics/AnalyticsSettings.h"
#include "framework/core/Analytics/Attribution/AttributionAccess.h"
#include "framework/core/Analytics/Attribution/LocalAttributionManager.h"
#include "framework/core/Analytics/FirebaseManager.h"
#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Atrium/CoreAccess.h"
#include "framework/core/Atrium/GameCoreAccess.h"
#include "framework/core/Audio/AudioAccess.h"
#include "framework/core/Audio/AudioInterface.h"
#include "framework/core/Events/CoreEvents.h"
#include "framework/core/Haptics/HapticsAccess.h"
#include "framework/core/Haptics/HapticsManager.h"
#include "framework/core/UI/CoreUISettings.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/net/HttpClient.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <utility>

namespace MWCore
{
namespace
{
// A local static is built on first use, so the slot works however early it is asked for.
BootstrapEnvironment& EnvironmentSlot()
{
    static BootstrapEnvironment s_environment;
    return s_environment;
}

// The store of a start-up that was given none: lives until the next world reset.
std::unique_ptr<Engine::MemoryPreferences>& FallbackPreferences()
{
    static std::unique_ptr<Engine::MemoryPreferences> s_preferences;
    return s_preferences;
}
} // namespace

// Called from both SetEnvironment and Awake, whichever comes first. The flag is not cleared by the
// hook itself, so repeated start-ups do not add a second one.
void Bootstrap::WatchWorldResets()
{
    if (s_resetHooked)
        return;
    s_resetHooked = true;
    Engine::World::Get().AddResetHook(
        []
        {
            s_started = false;
            // Back to defaults: an environment has to be given again after a reset, or the next
            // start-up runs without a preferences store.
            EnvironmentSlot() = BootstrapEnvironment();
            FallbackPreferences().reset();
        });
}

// Has to come before Awake, which reads the store, clock and analytics settings while it builds
// the services.
void Bootstrap::SetEnvironment(BootstrapEnvironment environment)
{
    WatchWorldResets();
    EnvironmentSlot() = std::move(environment);
}

const BootstrapEnvironment& Bootstrap::Environment()
{
    return EnvironmentSlot();
}

void Bootstrap::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_audioInterface", m_audioInterface);
    fields.Field("m_coreUISettings", m_coreUISettings);
}

void Bootstrap::Awake()
{
    if (s_started)
    {
        // A scene loaded again brings its start-up again: the first one stays.
        Engine::Log::Warning("Bootstrap: the core services are already started; '" + GetGameObject()->Name() +
                             "' is removed");
        Engine::Destroy(GetGameObject());
        return;
    }
    // Needed here too, for a start-up whose environment was never set.
    WatchWorldResets();
    s_started = true;
    // Start, Update, focus and quit test this flag, so a duplicate on its way to destruction does
    // not send events or save a second time.
    m_isTheStartUp = true;
    Engine::DontDestroyOnLoad(GetGameObject());

    // Logging is set up ahead of the services because the steps below can report errors and
    // warnings.
    Engine::Log::Initialise();
    StartCore();
    StartGameCore();
    m_progressAnalytics = std::make_unique<ProgressAnalytics>();
    StartAnalytics();
    StartAudioAndHaptics();
}

// Save data is built first since the use statistics are initialised with it. Both are then handed
// to the Atrium together with the other core services.
void Bootstrap::StartCore()
{
    const BootstrapEnvironment& environment = Environment();
    Engine::Preferences* preferences = environment.preferences;
    if (!preferences)
    {
        Engine::Log::Error(
            "Bootstrap: no preferences store was given; saved data lives in memory only and is "
            "lost at exit");
        // Kept in the static slot because the save data manager is given a reference and not
        // ownership; a local store would be gone when this method returns.
        FallbackPreferences() = std::make_unique<Engine::MemoryPreferences>();
        preferences = FallbackPreferences().get();
    }
    auto saveData = std::make_unique<SaveData::SaveDataManager>(*preferences);
    saveData->Initialise(environment.saveDataDelegate);

    Stats::UseStatsManager::Def statsDef;
    statsDef.nowMs = environment.nowMs;
    statsDef.appVersion = environment.appVersion;
    // Looked up at each call, since the analytics manager does not exist yet at this point; until
    // it does, the ID is empty.
    statsDef.gameSessionId = [] { return CurrentGameSessionId(); };
    auto useStats = std::make_unique<Stats::UseStatsManager>(std::move(statsDef));
    // The plain pointer stays valid after the move below: moving a unique_ptr hands over ownership
    // without relocating the object.
    useStats->Initialise(saveData.get());

    // The settings assigned to this component win; the resource is loaded only when there are
    // none.
    CoreUISettings* coreUISettings = m_coreUISettings.Get();
    if (!coreUISettings)
        coreUISettings = Engine::Resources::Load<CoreUISettings>(CoreUISettings::RESOURCE_PATH);
    Atrium::Instance().InitialiseCoreAtrium(
        std::move(saveData), std::move(useStats), std::make_unique<DeviceSettingsManager>(),
        std::make_unique<LocalPushNotificationManager>(), std::make_unique<CoreUI>(coreUISettings),
        std::make_unique<NetworkSettingsManager>(), std::make_unique<WebResourcesManager>(),
        std::make_unique<MWInputController>(), std::make_unique<MWIDFAManager>());
}

void Bootstrap::StartGameCore()
{
    Atrium::Instance().InitialiseGameCoreAtrium(std::make_unique<MWLoadManager>());
}

// Runs after Awake, so the audio, statistics and analytics used here have been set up.
void Bootstrap::Start()
{
    if (!m_isTheStartUp)
        return;
    RefreshAudioChannels();
    // Saved data lives in the user's own folder: no storage permission is ever asked for here.
    SendPlayerCreatedOnFirstBoot();
}

// Escape stands in for the system back button.
void Bootstrap::Update()
{
    if (m_isTheStartUp && Engine::Input::GetKeyDown(Engine::KeyCode::ESCAPE))
        Events::CoreEvents::SendSystemBackPressedEvent();
}

// Losing focus counts as a pause and regaining it as a resume: focused false becomes Pause(true).
void Bootstrap::OnApplicationFocus(bool focused)
{
    if (m_isTheStartUp)
        Pause(!focused);
}

// Runs the same sequence for pausing and resuming. High-priority listeners and statistics come
// before save data, so values they change are in place when save data handles the pause;
// low-priority listeners come last, after that work. Keep this order when adding a service. Each
// service is skipped when its access is absent.
void Bootstrap::Pause(bool paused)
{
    CoreAccess* core = Atrium::Core();
    NotifyAnalyticsSdkPause(paused);
    if (LocalPushNotificationManager* push = core ? core->GetLocalPushNotificationManager() : nullptr)
        push->OnApplicationPause(paused);
    SuspendAnalytics(paused);
    Events::CoreEvents::SendApplicationPauseHighPriorityEvent(paused);
    Stats::UseStatsManager* stats = core ? core->GetUseStats() : nullptr;
    if (stats)
        stats->OnApplicationPause(paused);
    PauseAttribution(paused);
    PauseAnalytics(paused);
    if (SaveData::SaveDataManager* saveData = core ? core->GetSaveDataManager() : nullptr)
        saveData->DoOnApplicationPause(paused);
    // The second statistics call tells them that save data has had its turn.
    if (stats)
        stats->OnApplicationPauseCompleted(paused);
    Events::CoreEvents::SendApplicationPauseLowPriorityEvent(paused);
}

// Follows the order of Pause: analytics are suspended, high-priority listeners get their last
// chance to change saved data, and save data then handles the quit. The analytics session is
// flushed after that, and low-priority listeners run last.
void Bootstrap::OnApplicationQuit()
{
    if (!m_isTheStartUp)
        return;
    SuspendAnalytics(true);
    Events::CoreEvents::SendApplicationQuitHighPriorityEvent();
    if (CoreAccess* core = Atrium::Core())
        if (SaveData::SaveDataManager* saveData = core->GetSaveDataManager())
            saveData->DoOnApplicationQuit();
    FlushAnalyticsSession();
    Events::CoreEvents::SendApplicationQuitLowPriorityEvent();
}

} // namespace MWCore

// ---- Services ------------------------------------------------------------------------------------

namespace MWCore
{

// The audio manager is registered even without settings; it is then left uninitialised, and a
// warning is logged.
void Bootstrap::StartAudioAndHaptics()
{
    auto audio = std::make_unique<MWAudio::AudioManager>();
    if (MWAudio::AudioInterface* settings = m_audioInterface.Get())
        audio->Initialise(settings);
    else
        Engine::Log::Warning("Bootstrap: no audio settings (m_audioInterface); the game plays without sound");
    Atrium::Instance().InitialiseAudioAtrium(std::move(audio));

    Engine::GameObject* hapticsObject = Engine::GameObject::Create("Haptics");
    // Haptics is a component on an object of its own, which must survive scene changes because the
    // Atrium receives just a plain pointer to it.
    Engine::DontDestroyOnLoad(hapticsObject);
    auto* haptics = hapticsObject->AddComponent<MWHaptics::Haptics::HapticsManager>();
    const BootstrapEnvironment& environment = Environment();
    // Without a factory in the environment the manager is initialised with null.
    haptics->Initialise(environment.makeHaptics ? environment.makeHaptics() : nullptr);
    Atrium::Instance().InitialiseHapticsAtrium(haptics);
}

// Called from Start; does nothing when the audio access or its manager is absent.
void Bootstrap::RefreshAudioChannels()
{
    if (AudioAccess* audio = Atrium::Audio())
        if (MWAudio::AudioManager* manager = audio->Manager())
            manager->UpdateChannels();
}

} // namespace MWCore

namespace MWCore
{

// Loads the analytics settings, applies the environment's overrides, and then initialises the
// analytics, GDPR, attribution, ads, cross-promotion and rating parts of the Atrium in that order.
void Bootstrap::StartAnalytics()
{
    const BootstrapEnvironment& environment = Environment();
    MWAnalytics::Analytics::AnalyticsManagerDef def;
    def.settings = MWAnalytics::Analytics::AnalyticsSettingsAsset::LoadOrDefault();
    // The environment can only switch analytics off: when it says enabled, the value from the
    // settings stands.
    if (!environment.analyticsEnabled)
        def.settings.enabled = false;
    // An override holding empty text still replaces the endpoint, and the HTTP set-up below is
    // then skipped.
    if (environment.analyticsEndpoint)
        def.settings.endpoint = *environment.analyticsEndpoint;
    def.nowMs = environment.nowMs;
    def.bundleId = environment.bundleId;
    // The HTTP library's one-time set-up takes about a millisecond: spend it here, while the
    // first scene loads, rather than in the frame of the first upload.
    if (def.settings.enabled && !def.settings.endpoint.empty())
        Engine::HttpClient::Get();
    Atrium& atrium = Atrium::Instance();
    atrium.InitialiseAnalyticsAtrium(
        std::make_unique<MWAnalytics::Analytics::AnalyticsManager>(std::move(def)));
    atrium.InitialiseGDPRAtrium();
    StartAttribution();
    // A splash screen belongs to the first scene's content; the core shows none of its own.
    atrium.InitialiseAdsAtrium();
    atrium.InitialiseCrossPromotionAtrium();
    atrium.InitialiseRatingAtrium();
}

// Gives an empty string, not an error, while there is no analytics manager, as during StartCore.
std::string Bootstrap::CurrentGameSessionId()
{
    AnalyticsAccess* analytics = Atrium::Analytics();
    MWAnalytics::Analytics::AnalyticsManager* manager = analytics ? analytics->Manager() : nullptr;
    return manager ? manager->GameSessionID() : std::string();
}

// Compares with 1 and not 0, so the count must already include the current boot. On the second
// boot it is 2 and nothing is sent.
void Bootstrap::SendPlayerCreatedOnFirstBoot()
{
    CoreAccess* core = Atrium::Core();
    Stats::UseStatsManager* stats = core ? core->GetUseStats() : nullptr;
    AnalyticsAccess* analytics = Atrium::Analytics();
    if (stats && stats->GetNumberOfBoots() == 1 && analytics && analytics->Manager())
        analytics->Manager()->SendPlayerCreatedEvent();
}

// Separate from PauseAnalytics because Pause calls it early, before the high-priority listeners;
// quitting uses it as well, with true.
void Bootstrap::SuspendAnalytics(bool suspended)
{
    if (AnalyticsAccess* analytics = Atrium::Analytics())
        if (analytics->Manager())
            analytics->Manager()->OnSuspend(suspended);
}

// The later half of the analytics pause, run after the statistics and attribution have been told.
void Bootstrap::PauseAnalytics(bool paused)
{
    if (AnalyticsAccess* analytics = Atrium::Analytics())
        if (analytics->Manager())
            analytics->Manager()->OnPause(paused);
}

// Called at quit once save data is done; unlike the two methods above it goes through the access,
// not the manager.
void Bootstrap::FlushAnalyticsSession()
{
    if (AnalyticsAccess* analytics = Atrium::Analytics())
        analytics->FlushSession();
}

} // namespace MWCore

namespace MWCore
{

void Bootstrap::StartAttribution()
{
    // Initialising the access starts the service.
    Atrium::Instance().InitialiseAttributionAtrium(
        std::make_unique<MWAnalytics::Attribution::LocalAttributionManager>());
}

// First step of Pause. The call is static, so it needs no look-up in the Atrium and runs even when
// the core access is absent.
void Bootstrap::NotifyAnalyticsSdkPause(bool paused)
{
    MWCore::Firebase::FirebaseManager::OnApplicationPause(paused);
}

// Runs between the statistics and analytics steps of Pause, and is skipped when attribution was
// not initialised.
void Bootstrap::PauseAttribution(bool paused)
{
    if (AttributionAccess* attribution = Atrium::Attribution())
        attribution->OnApplicationPause(paused);
}

} // namespace MWCore
