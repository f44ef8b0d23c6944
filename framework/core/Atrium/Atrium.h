#pragma once
// The service locator of the core: one access object per service, each null until its
// initialiser has run. Created on first use and never destroyed; a world reset drops the
// access objects (and the services they own), so that each test world starts without any.
//
// The static properties return the access objects of the instance; callers check for null
// (before start-up, or after a reset) and then call the access, whose getters give defaults and
// whose commands do nothing when the service behind it is missing. The core's start-up
// (Bootstrap) runs each initialiser once; a service initialised a second time keeps the first
// with a warning.

#include <memory>

namespace MWCore
{

namespace SaveData
{
class SaveDataManager;
}

class AdsAccess;
class AnalyticsAccess;
class AttributionAccess;
class AudioAccess;
class CoreAccess;
class CrossPromotionAccess;
class GDPRAccess;
class GameCoreAccess;
class HapticsAccess;
class RatingAccess;

class CoreUI;
class DeviceSettingsManager;
class LocalPushNotificationManager;
class MWIDFAManager;
class MWInputController;
class MWLoadManager;
class NetworkSettingsManager;
class WebResourcesManager;
namespace Stats
{
class UseStatsManager;
}

} // namespace MWCore

namespace MWAnalytics::Analytics
{
class AnalyticsManager;
}
namespace MWAnalytics::Attribution
{
class IAttributionManager;
}
namespace MWAudio
{
class AudioManager;
}
namespace MWHaptics::Haptics
{
class HapticsManager;
}

namespace MWCore
{

class Atrium
{
public:
    static Atrium& Instance();

    static AdsAccess* Ads();
    static AnalyticsAccess* Analytics();
    static AttributionAccess* Attribution();
    static AudioAccess* Audio();
    static CoreAccess* Core();
    static CrossPromotionAccess* CrossPromotion();
    static GDPRAccess* GDPR();
    static GameCoreAccess* GameCore();
    static HapticsAccess* Haptics();
    static RatingAccess* Rating();

    void InitialiseAdsAtrium();
    // The access owns the manager. Null gives an access that sends nothing.
    void
    InitialiseAnalyticsAtrium(std::unique_ptr<MWAnalytics::Analytics::AnalyticsManager> analyticsManager);
    void InitialiseAttributionAtrium(
        std::unique_ptr<MWAnalytics::Attribution::IAttributionManager> attributionManager);
    void InitialiseAudioAtrium(std::unique_ptr<MWAudio::AudioManager> audioManager);
    // The save store is not owned and must outlive the access (or the next world reset). Null
    // gives a core access whose saved-value getters return the caller's default and whose
    // setters do nothing.
    void InitialiseCoreAtrium(SaveData::SaveDataManager* saveDataManager);
    // The start-up's form: the access owns every manager; any may be null.
    void InitialiseCoreAtrium(std::unique_ptr<SaveData::SaveDataManager> saveDataManager,
                              std::unique_ptr<Stats::UseStatsManager> useStatsManager,
                              std::unique_ptr<DeviceSettingsManager> deviceSettingsManager,
                              std::unique_ptr<LocalPushNotificationManager> localPushNotificationManager,
                              std::unique_ptr<CoreUI> coreUI,
                              std::unique_ptr<NetworkSettingsManager> networkSettingsManager,
                              std::unique_ptr<WebResourcesManager> webResourcesManager,
                              std::unique_ptr<MWInputController> inputController,
                              std::unique_ptr<MWIDFAManager> idfaManager);
    void InitialiseCrossPromotionAtrium();
    void InitialiseGDPRAtrium();
    // Makes the progress manager, which reads the saved indices through the core access: so
    // initialise the core first.
    void InitialiseGameCoreAtrium();
    void InitialiseGameCoreAtrium(std::unique_ptr<MWLoadManager> loadManager);
    // The manager is a component on its own object, which the world owns.
    void InitialiseHapticsAtrium(MWHaptics::Haptics::HapticsManager* hapticsManager);
    void InitialiseRatingAtrium();

    Atrium(const Atrium&) = delete;
    Atrium& operator=(const Atrium&) = delete;

private:
    Atrium();
    ~Atrium();
    void Clear();
    // False, with a warning naming the service, when its access is already there.
    static bool IsFree(const void* access, const char* service);

    // Shared pointers so that each access type needs to be complete only where it is made:
    // each service's initialiser lives beside its access object.
    std::shared_ptr<AdsAccess> m_adsAccess;
    std::shared_ptr<AnalyticsAccess> m_analyticsAccess;
    std::shared_ptr<AttributionAccess> m_attributionAccess;
    std::shared_ptr<AudioAccess> m_audioAccess;
    std::shared_ptr<CoreAccess> m_coreAccess;
    std::shared_ptr<CrossPromotionAccess> m_crossPromotionAccess;
    std::shared_ptr<GDPRAccess> m_gdprAccess;
    std::shared_ptr<GameCoreAccess> m_gameCoreAccess;
    std::shared_ptr<HapticsAccess> m_hapticsAccess;
    std::shared_ptr<RatingAccess> m_ratingAccess;
};

} // namespace MWCore
