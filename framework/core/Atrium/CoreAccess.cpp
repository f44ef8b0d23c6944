#include "framework/core/Atrium/CoreAccess.h"

#include "framework/core/SaveData/SaveDataManager.h"

namespace MWCore
{

int32_t CoreAccess::GetInt(std::string_view bucketKey, int32_t defaultValue, std::string_view subKey) const
{
    return m_saveDataManager ? m_saveDataManager->GetInt(bucketKey, subKey, defaultValue) : defaultValue;
}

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

void CoreAccess::SaveBucketData()
{
    if (m_saveDataManager)
        m_saveDataManager->Save();
}

void CoreAccess::TryShowIDFAUsingTimeBomb(const std::function<void()>& callback)
{
    if (callback)
        callback();
}

} // namespace MWCore
