/*
 * Puts one object between the game and its managers, checking for a missing manager at each call
 * so that callers need no null tests of their own. Saved values go through m_saveDataManager, a
 * plain pointer that refers either to a borrowed store or to the one held in
 * m_ownedSaveDataManager. Setters hand their value to the store and do not save; SaveBucketData is
 * the separate step that does. The pop-up, consent, network and pointer calls each depend on a
 * manager of their own, so one can be absent while the others work.
 */
#include "framework/core/Atrium/CoreAccess.h"

#include "framework/core/SaveData/SaveDataManager.h"

#include <utility>

namespace MWCore
{

// Members are initialised in the order the header declares them, not in parameter order.
// m_ownedSaveDataManager must stay declared before m_saveDataManager, because the plain pointer is
// read from the owner once that has taken over the argument.
CoreAccess::CoreAccess(std::unique_ptr<SaveData::SaveDataManager> saveDataManager,
                       std::unique_ptr<Stats::UseStatsManager> useStatsManager,
                       std::unique_ptr<DeviceSettingsManager> deviceSettingsManager,
                       std::unique_ptr<LocalPushNotificationManager> localPushNotificationManager,
                       std::unique_ptr<CoreUI> coreUI,
                       std::unique_ptr<NetworkSettingsManager> networkSettingsManager,
                       std::unique_ptr<WebResourcesManager> webResourcesManager,
                       std::unique_ptr<MWInputController> inputController,
                       std::unique_ptr<MWIDFAManager> idfaManager)
    : m_ownedSaveDataManager(std::move(saveDataManager)), m_saveDataManager(m_ownedSaveDataManager.get()),
      m_useStatsManager(std::move(useStatsManager)),
      m_deviceSettingsManager(std::move(deviceSettingsManager)),
      m_localPushNotificationManager(std::move(localPushNotificationManager)), m_coreUI(std::move(coreUI)),
      m_inputController(std::move(inputController)),
      m_networkSettingsManager(std::move(networkSettingsManager)), m_idfaManager(std::move(idfaManager)),
      m_webResourcesManager(std::move(webResourcesManager))
{
}

// The use statistics read the store: they go before it.
CoreAccess::~CoreAccess()
{
    // The destructor body runs before any member is destroyed, so the statistics go ahead of the
    // other managers too. Those follow in reverse order of declaration, an owned store last; a
    // borrowed store is left alone.
    m_useStatsManager.reset();
}

// The sub-key comes last here so that callers can omit it, but second in the store's own call.
// Without a store, GetInt(key, 5) gives 5.
int32_t CoreAccess::GetInt(std::string_view bucketKey, int32_t defaultValue, std::string_view subKey) const
{
    return m_saveDataManager ? m_saveDataManager->GetInt(bucketKey, subKey, defaultValue) : defaultValue;
}

// Without a store the value is dropped, and a later GetInt gives its caller's default.
void CoreAccess::SetInt(std::string_view bucketKey, int32_t value, std::string_view subKey)
{
    if (m_saveDataManager)
        m_saveDataManager->SetInt(bucketKey, subKey, value);
}

int64_t CoreAccess::GetLong(std::string_view bucketKey, int64_t defaultValue, std::string_view subKey) const
{
    return m_saveDataManager ? m_saveDataManager->GetLong(bucketKey, subKey, defaultValue) : defaultValue;
}

void CoreAccess::SetLong(std::string_view bucketKey, int64_t value, std::string_view subKey)
{
    if (m_saveDataManager)
        m_saveDataManager->SetLong(bucketKey, subKey, value);
}

float CoreAccess::GetFloat(std::string_view bucketKey, float defaultValue, std::string_view subKey) const
{
    return m_saveDataManager ? m_saveDataManager->GetFloat(bucketKey, subKey, defaultValue) : defaultValue;
}

void CoreAccess::SetFloat(std::string_view bucketKey, float value, std::string_view subKey)
{
    if (m_saveDataManager)
        m_saveDataManager->SetFloat(bucketKey, subKey, value);
}

bool CoreAccess::GetBool(std::string_view bucketKey, bool defaultValue, std::string_view subKey) const
{
    return m_saveDataManager ? m_saveDataManager->GetBool(bucketKey, subKey, defaultValue) : defaultValue;
}

void CoreAccess::SetBool(std::string_view bucketKey, bool value, std::string_view subKey)
{
    if (m_saveDataManager)
        m_saveDataManager->SetBool(bucketKey, subKey, value);
}

std::optional<std::string> CoreAccess::GetString(std::string_view bucketKey,
                                                 std::optional<std::string_view> defaultValue,
                                                 std::string_view subKey) const
{
    if (m_saveDataManager)
        return m_saveDataManager->GetString(bucketKey, subKey, defaultValue);
    // Copies the viewed text into a string the caller owns. An empty but present default gives an
    // empty string, while a null default stays null.
    return defaultValue ? std::optional<std::string>(*defaultValue) : std::nullopt;
}

// A null value is passed on as a value to store; it is not turned into DeleteKey.
void CoreAccess::SetString(std::string_view bucketKey, std::optional<std::string_view> value,
                           std::string_view subKey)
{
    if (m_saveDataManager)
        m_saveDataManager->SetString(bucketKey, subKey, value);
}

void CoreAccess::DeleteKey(std::string_view bucketKey, std::string_view subKey)
{
    if (m_saveDataManager)
        m_saveDataManager->DeleteKey(bucketKey, subKey);
}

void CoreAccess::SaveBucketData()
{
    if (m_saveDataManager)
        m_saveDataManager->Save();
}

// Without the core UI closedCallback is dropped and never runs, so no flow should rely on it alone
// to continue.
void CoreAccess::ShowPopUpInfo(std::function<void()> closedCallback, std::string_view overrideBodyText)
{
    if (m_coreUI)
        m_coreUI->ShowPopUpInfo(std::move(closedCallback), overrideBodyText);
}

// Unlike ShowPopUpInfo, a missing manager still lets the flow go on: the callback runs before this
// returns. The test for an empty callback is needed because calling an empty std::function throws.
void CoreAccess::TryShowIDFAUsingTimeBomb(const std::function<void()>& callback)
{
    if (m_idfaManager)
        m_idfaManager->TryShowIDFAUsingTimeBomb(callback);
    else if (callback)
        callback();
}

// The callback is ignored, so callers must go on from the returned true.
bool CoreAccess::CheckForConnectionToPlay(const std::function<void()>&)
{
    return true;
}

// A missing manager gives false, the same answer as a device that is online.
bool CoreAccess::IsAirplaneMode() const
{
    return m_networkSettingsManager && m_networkSettingsManager->InternetReachability() ==
                                           NetworkSettingsManager::NetworkReachability::NOT_REACHABLE;
}

bool CoreAccess::GetMouseButtonDown(int32_t fingerIndex) const
{
    return m_inputController && m_inputController->GetMouseButtonDown(fingerIndex);
}

bool CoreAccess::GetMouseButton(int32_t fingerIndex) const
{
    return m_inputController && m_inputController->GetMouseButton(fingerIndex);
}

bool CoreAccess::GetMouseButtonUp(int32_t fingerIndex) const
{
    return m_inputController && m_inputController->GetMouseButtonUp(fingerIndex);
}

} // namespace MWCore
