/*
 * Keeps one access object per service and hands out raw pointers to them through static getters.
 * Each initialiser first asks IsFree whether its slot is empty and only then fills it, so the
 * first access stays. The constructor hooks Clear to the world reset, which empties the slots in
 * dependency order and leaves them ready to be filled again.
 */
#include "framework/core/Atrium/Atrium.h"

#include "framework/core/Atrium/CoreAccess.h"
#include "framework/core/Atrium/CrossPromotionAccess.h"
#include "framework/core/Atrium/GDPRAccess.h"
#include "framework/core/Atrium/GameCoreAccess.h"
#include "framework/core/Atrium/RatingAccess.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"

#include <string>
#include <utility>

namespace MWCore
{

Atrium& Atrium::Instance()
{
    // Never destroyed: services may still be reached while statics are torn down at exit.
    static Atrium* s_instance = new Atrium();
    return *s_instance;
}

Atrium::Atrium()
{
    // Capturing this is sound because the instance lives until the process ends. The constructor
    // runs once, so the hook is added once.
    Engine::World::Get().AddResetHook([this] { Clear(); });
}

Atrium::~Atrium() = default;

// Like the other getters, makes the locator if it does not exist yet, but not the service. The
// pointer carries no ownership and can dangle after a world reset, so fetch it again instead of
// keeping it.
AdsAccess* Atrium::Ads()
{
    return Instance().m_adsAccess.get();
}

AnalyticsAccess* Atrium::Analytics()
{
    return Instance().m_analyticsAccess.get();
}

AttributionAccess* Atrium::Attribution()
{
    return Instance().m_attributionAccess.get();
}

AudioAccess* Atrium::Audio()
{
    return Instance().m_audioAccess.get();
}

CoreAccess* Atrium::Core()
{
    return Instance().m_coreAccess.get();
}

CrossPromotionAccess* Atrium::CrossPromotion()
{
    return Instance().m_crossPromotionAccess.get();
}

GDPRAccess* Atrium::GDPR()
{
    return Instance().m_gdprAccess.get();
}

GameCoreAccess* Atrium::GameCore()
{
    return Instance().m_gameCoreAccess.get();
}

HapticsAccess* Atrium::Haptics()
{
    return Instance().m_hapticsAccess.get();
}

RatingAccess* Atrium::Rating()
{
    return Instance().m_ratingAccess.get();
}

// Taking a void pointer lets one check serve all the access types, even those only
// forward-declared here.
bool Atrium::IsFree(const void* access, const char* service)
{
    if (!access)
        return true;
    Engine::Log::Warning(std::string("Atrium: the ") + service +
                         " service is already initialised; the first one stays");
    return false;
}

void Atrium::InitialiseCoreAtrium(SaveData::SaveDataManager* saveDataManager)
{
    if (IsFree(m_coreAccess.get(), "core"))
        m_coreAccess = std::make_shared<CoreAccess>(saveDataManager);
}

// When a core access already exists, nothing is moved and the managers passed in are destroyed
// with the parameters. Do not keep raw pointers to them on the assumption that they were adopted.
void Atrium::InitialiseCoreAtrium(std::unique_ptr<SaveData::SaveDataManager> saveDataManager,
                                  std::unique_ptr<Stats::UseStatsManager> useStatsManager,
                                  std::unique_ptr<DeviceSettingsManager> deviceSettingsManager,
                                  std::unique_ptr<LocalPushNotificationManager> localPushNotificationManager,
                                  std::unique_ptr<CoreUI> coreUI,
                                  std::unique_ptr<NetworkSettingsManager> networkSettingsManager,
                                  std::unique_ptr<WebResourcesManager> webResourcesManager,
                                  std::unique_ptr<MWInputController> inputController,
                                  std::unique_ptr<MWIDFAManager> idfaManager)
{
    if (IsFree(m_coreAccess.get(), "core"))
        m_coreAccess = std::make_shared<CoreAccess>(
            std::move(saveDataManager), std::move(useStatsManager), std::move(deviceSettingsManager),
            std::move(localPushNotificationManager), std::move(coreUI), std::move(networkSettingsManager),
            std::move(webResourcesManager), std::move(inputController), std::move(idfaManager));
}

void Atrium::InitialiseGameCoreAtrium()
{
    // The manager is made before IsFree is asked, so a repeated call builds one and then drops it.
    InitialiseGameCoreAtrium(std::make_unique<MWLoadManager>());
}

void Atrium::InitialiseGameCoreAtrium(std::unique_ptr<MWLoadManager> loadManager)
{
    if (IsFree(m_gameCoreAccess.get(), "game core"))
        m_gameCoreAccess = std::make_shared<GameCoreAccess>(std::move(loadManager));
}

void Atrium::InitialiseCrossPromotionAtrium()
{
    if (IsFree(m_crossPromotionAccess.get(), "cross-promotion"))
        m_crossPromotionAccess = std::make_shared<CrossPromotionAccess>();
}

void Atrium::InitialiseGDPRAtrium()
{
    if (IsFree(m_gdprAccess.get(), "GDPR"))
        m_gdprAccess = std::make_shared<GDPRAccess>();
}

void Atrium::InitialiseRatingAtrium()
{
    if (IsFree(m_ratingAccess.get(), "rating"))
        m_ratingAccess = std::make_shared<RatingAccess>();
}

// Once this has run, the getters return null and IsFree accepts each service again without a
// warning. A new service that reads saved values must be reset before the core access.
void Atrium::Clear()
{
    // The services that read others go first: the progress manager and the managers behind
    // audio, haptics and analytics read saved values through the core access.
    m_gameCoreAccess.reset();
    m_audioAccess.reset();
    m_hapticsAccess.reset();
    m_analyticsAccess.reset();
    m_attributionAccess.reset();
    m_adsAccess.reset();
    m_crossPromotionAccess.reset();
    m_gdprAccess.reset();
    m_ratingAccess.reset();
    // Until this line Core() still answers, so destructors run by the resets above can reach it.
    // The slot is emptied before the object is destroyed, so Core() is already null while the core
    // access itself is being torn down.
    m_coreAccess.reset();
}

} // namespace MWCore
