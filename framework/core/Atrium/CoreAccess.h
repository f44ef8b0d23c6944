#pragma once
// The core access object: saved values (forwarded to the save store), the explicit save, and
// the tracking-consent prompt. Without a save store the getters give the caller's default and
// the setters and the save do nothing.

#include <cstdint>
#include <functional>
#include <string_view>

namespace MWCore
{

namespace SaveData
{
class SaveDataManager;
}

class CoreAccess
{
public:
    explicit CoreAccess(SaveData::SaveDataManager* saveDataManager) : m_saveDataManager(saveDataManager) {}

    int32_t GetInt(std::string_view bucketKey, int32_t defaultValue, std::string_view subKey = {}) const;
    void SetInt(std::string_view bucketKey, int32_t value, std::string_view subKey = {});
    int64_t GetLong(std::string_view bucketKey, int64_t defaultValue, std::string_view subKey = {}) const;
    void SetLong(std::string_view bucketKey, int64_t value, std::string_view subKey = {});

    // Writes every changed bucket to the preferences store and makes it durable.
    void SaveBucketData();

    // No consent prompt exists on this platform: the callback (if any) runs at once.
    void TryShowIDFAUsingTimeBomb(const std::function<void()>& callback);

    SaveData::SaveDataManager* GetSaveDataManager() const { return m_saveDataManager; }

private:
    SaveData::SaveDataManager* m_saveDataManager;
};

} // namespace MWCore
