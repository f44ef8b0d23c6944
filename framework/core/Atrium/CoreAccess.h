#pragma once
// The core access object: saved values (forwarded to the save store), the explicit save, the
// information pop-up, the tracking-consent prompt, the network check, the pointer queries and
// the use statistics. It holds the core's managers; one that is missing makes its getters give
// the caller's default (or false) and its commands do nothing.

#include "framework/core/SaveData/SaveDataManager.h"
#include "framework/core/Services/DeviceSettingsManager.h"
#include "framework/core/Services/LocalPushNotificationManager.h"
#include "framework/core/Services/MWIDFAManager.h"
#include "framework/core/Services/MWInputController.h"
#include "framework/core/Services/NetworkSettingsManager.h"
#include "framework/core/Services/WebResourcesManager.h"
#include "framework/core/Stats/UseStatsManager.h"
#include "framework/core/UI/CoreUI.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace MWCore
{

class CoreAccess
{
public:
    // Borrows the save store (which must outlive the access) and has no other manager.
    explicit CoreAccess(SaveData::SaveDataManager* saveDataManager) : m_saveDataManager(saveDataManager) {}
    // Owns every manager it is given; any may be null.
    CoreAccess(std::unique_ptr<SaveData::SaveDataManager> saveDataManager,
               std::unique_ptr<Stats::UseStatsManager> useStatsManager,
               std::unique_ptr<DeviceSettingsManager> deviceSettingsManager,
               std::unique_ptr<LocalPushNotificationManager> localPushNotificationManager,
               std::unique_ptr<CoreUI> coreUI, std::unique_ptr<NetworkSettingsManager> networkSettingsManager,
               std::unique_ptr<WebResourcesManager> webResourcesManager,
               std::unique_ptr<MWInputController> inputController,
               std::unique_ptr<MWIDFAManager> idfaManager);
    ~CoreAccess();
    CoreAccess(const CoreAccess&) = delete;
    CoreAccess& operator=(const CoreAccess&) = delete;

    int32_t GetInt(std::string_view bucketKey, int32_t defaultValue, std::string_view subKey = {}) const;
    void SetInt(std::string_view bucketKey, int32_t value, std::string_view subKey = {});
    int64_t GetLong(std::string_view bucketKey, int64_t defaultValue, std::string_view subKey = {}) const;
    void SetLong(std::string_view bucketKey, int64_t value, std::string_view subKey = {});
    float GetFloat(std::string_view bucketKey, float defaultValue, std::string_view subKey = {}) const;
    void SetFloat(std::string_view bucketKey, float value, std::string_view subKey = {});
    bool GetBool(std::string_view bucketKey, bool defaultValue, std::string_view subKey = {}) const;
    void SetBool(std::string_view bucketKey, bool value, std::string_view subKey = {});
    // Null when null was stored, or when absent and the default is null.
    std::optional<std::string> GetString(std::string_view bucketKey,
                                         std::optional<std::string_view> defaultValue,
                                         std::string_view subKey = {}) const;
    void SetString(std::string_view bucketKey, std::optional<std::string_view> value,
                   std::string_view subKey = {});

    template <typename T>
    std::vector<T> GetList(std::string_view bucketKey, std::string_view subKey = {}) const
    {
        return m_saveDataManager ? m_saveDataManager->GetList<T>(bucketKey, subKey) : std::vector<T>();
    }
    template <typename T>
    void SetList(std::string_view bucketKey, const std::vector<T>& list, std::string_view subKey = {})
    {
        if (m_saveDataManager)
            m_saveDataManager->SetList(bucketKey, subKey, list);
    }
    template <typename K, typename V>
    std::map<K, V> GetDictionary(std::string_view bucketKey, std::string_view subKey = {}) const
    {
        return m_saveDataManager ? m_saveDataManager->GetDictionary<K, V>(bucketKey, subKey)
                                 : std::map<K, V>();
    }
    template <typename Map>
    void SetDictionary(std::string_view bucketKey, const Map& dictionary, std::string_view subKey = {})
    {
        if (m_saveDataManager)
            m_saveDataManager->SetDictionary(bucketKey, subKey, dictionary);
    }
    void DeleteKey(std::string_view bucketKey, std::string_view subKey = {});

    // Writes every changed bucket to the preferences store and makes it durable.
    void SaveBucketData();

    // The core information pop-up over the screens, with the template's text or the given one
    // (when not empty); closedCallback runs when it closes. Nothing without the core UI.
    void ShowPopUpInfo(std::function<void()> closedCallback = {}, std::string_view overrideBodyText = {});
    // No consent prompt exists on this platform: the callback (if any) runs at once.
    void TryShowIDFAUsingTimeBomb(const std::function<void()>& callback);
    // Play needs no connection.
    bool CheckForConnectionToPlay(const std::function<void()>& closedCallback = {});
    // True when the device reports no way at all to reach the internet.
    bool IsAirplaneMode() const;

    bool GetMouseButtonDown(int32_t fingerIndex) const;
    bool GetMouseButton(int32_t fingerIndex) const;
    bool GetMouseButtonUp(int32_t fingerIndex) const;

    Stats::UseStatsManager* GetUseStats() const { return m_useStatsManager.get(); }
    SaveData::SaveDataManager* GetSaveDataManager() const { return m_saveDataManager; }
    DeviceSettingsManager* GetDeviceSettingsManager() const { return m_deviceSettingsManager.get(); }
    LocalPushNotificationManager* GetLocalPushNotificationManager() const
    {
        return m_localPushNotificationManager.get();
    }
    CoreUI* GetCoreUI() const { return m_coreUI.get(); }
    MWInputController* GetInputController() const { return m_inputController.get(); }
    NetworkSettingsManager* GetNetworkSettingsManager() const { return m_networkSettingsManager.get(); }
    MWIDFAManager* GetIDFAManager() const { return m_idfaManager.get(); }
    WebResourcesManager* GetWebResourcesManager() const { return m_webResourcesManager.get(); }

private:
    std::unique_ptr<SaveData::SaveDataManager> m_ownedSaveDataManager;
    SaveData::SaveDataManager* m_saveDataManager;
    std::unique_ptr<Stats::UseStatsManager> m_useStatsManager;
    std::unique_ptr<DeviceSettingsManager> m_deviceSettingsManager;
    std::unique_ptr<LocalPushNotificationManager> m_localPushNotificationManager;
    std::unique_ptr<CoreUI> m_coreUI;
    std::unique_ptr<MWInputController> m_inputController;
    std::unique_ptr<NetworkSettingsManager> m_networkSettingsManager;
    std::unique_ptr<MWIDFAManager> m_idfaManager;
    std::unique_ptr<WebResourcesManager> m_webResourcesManager;
};

} // namespace MWCore
