#pragma once
// The core's start-up, placed on the first object of the first scene. When it wakes it fills
// the service locator, once per process, in this order: the log; the save store (every bucket
// loaded), the use statistics and the other core managers, then the core access; the game
// core (load manager, progress manager); analytics, GDPR, attribution, advertising,
// cross-promotion, rating; audio, then haptics. Its object is kept across scene loads.
//
// At its first update it applies the saved sound switches and, on the first boot, sends the
// player-created record. It turns the application's focus changes into pause(true/false) and
// its quit into the core's quit handling, in the fixed order of OnApplicationFocus and
// OnApplicationQuit below, so that the saved data is written when the player leaves.

#include "framework/core/Startup/BootstrapEnvironment.h"
#include "framework/core/Startup/ProgressAnalytics.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace Engine
{
class MemoryPreferences;
}

namespace MWAudio
{
class AudioInterface;
}

namespace MWCore
{

class CoreUISettings;

class Bootstrap : public Engine::Behaviour
{
public:
    // What the next start-up uses. Kept until the next world reset.
    static void SetEnvironment(BootstrapEnvironment environment);
    static const BootstrapEnvironment& Environment();
    // Whether a start-up has filled the locator since the last world reset.
    static bool HasStarted() { return s_started; }

    void Reflect(Engine::Fields& fields) override;

protected:
    void Awake() override;
    void Start() override;
    // The desktop's back action: Escape raises CoreEvents::SystemBackPressed.
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    void StartCore();
    void StartGameCore();
    void StartAnalytics();
    static void StartAttribution();
    void StartAudioAndHaptics();
    void SendPlayerCreatedOnFirstBoot();
    void Pause(bool paused);

    // The services' parts of the pause and quit handling; each does nothing while its service
    // is missing.
    static std::string CurrentGameSessionId();
    static void RefreshAudioChannels();
    static void NotifyAnalyticsSdkPause(bool paused);
    static void SuspendAnalytics(bool suspended);
    static void PauseAttribution(bool paused);
    static void PauseAnalytics(bool paused);
    static void FlushAnalyticsSession();

    static void WatchWorldResets();

    // The project's audio settings (a component, usually beside this one) and the core UI's.
    Engine::Ref<MWAudio::AudioInterface> m_audioInterface;
    Engine::AssetRef<CoreUISettings> m_coreUISettings;
    std::unique_ptr<ProgressAnalytics> m_progressAnalytics;
    bool m_isTheStartUp = false;

    static inline bool s_started = false;
    static inline bool s_resetHooked = false;
};

} // namespace MWCore
