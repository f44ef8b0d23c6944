/*
 * Keeps a queue of text pages in the save store, tracked by a first index and a count, with a text
 * key per page number. The constructor restores those counters, looks for leftover texts and trims
 * the queue to its capacity. Appending writes at the end index, while dropping and removing only
 * move the front forward. The texts this leaves behind stay stored until PurgeSome is called to
 * delete them.
 */
#include "framework/core/Analytics/AnalyticProviderLocalStorage.h"

#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Atrium/CoreAccess.h"
#include "framework/core/SaveData/Buckets/BucketAnalyticsProviderLocalStorage.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <limits>

namespace MWAnalytics::Analytics
{
namespace
{
using Keys = MWCore::SaveData::BucketAnalyticsProviderLocalStorage;

// Page numbers start again from 0 once the queue is empty past this, long before they overflow.
constexpr int32_t RENUMBER_FROM = std::numeric_limits<int32_t>::max() / 2;
} // namespace

AnalyticProviderLocalStorage::AnalyticProviderLocalStorage(int32_t capacity)
    : m_capacity(std::max(capacity, 1))
{
    const MWCore::CoreAccess* core = MWCore::Atrium::Core();
    if (!core)
        return;
    m_firstIndex = std::max(core->GetInt(Keys::ITEM_FIRST_INDEX, 0), 0);
    // The upper bound keeps first index plus count within int32_t, so EndIndex() cannot overflow
    // whatever was stored; a negative count becomes 0.
    m_itemCount =
        std::clamp(core->GetInt(Keys::ITEM_COUNT, 0), 0, std::numeric_limits<int32_t>::max() - m_firstIndex);
    m_droppedCount = std::max(core->GetInt(Keys::ITEM_DROPPED_COUNT, 0), 0);
    m_purgeBegin = m_firstIndex;
    FindLeftoverTexts();
    if (m_itemCount > m_capacity)
    {
        const int32_t excess = m_itemCount - m_capacity;
        DropOldest(excess);
        Engine::Log::Warning("Analytics: " + std::to_string(excess) +
                             " queued records over the queue limit were dropped unsent");
    }
}

bool AnalyticProviderLocalStorage::IsAvailable() const
{
    return MWCore::Atrium::Core() != nullptr;
}

void AnalyticProviderLocalStorage::FindLeftoverTexts()
{
    const MWCore::CoreAccess* core = MWCore::Atrium::Core();
    // Stops at the first number without a text: with first index 7 and texts under 5 and 6 but not
    // 4, m_purgeBegin ends at 5.
    while (m_purgeBegin > 0 && core->GetString(Keys::ITEM_JSON, std::nullopt, PageKey(m_purgeBegin - 1)))
        --m_purgeBegin;
}

int32_t AnalyticProviderLocalStorage::AppendPage(std::string_view text)
{
    MWCore::CoreAccess* core = MWCore::Atrium::Core();
    if (!core)
        return -1;
    if (m_itemCount >= m_capacity)
    {
        // The extra 1 makes room for the new page: with 500 of 500 held, one is dropped and the
        // append brings the count back to 500.
        DropOldest(m_itemCount - m_capacity + 1);
        // Once; the provider reports the count with its next delivery, so that a long outage
        // does not flood the log.
        if (!m_warnedFull)
            Engine::Log::Warning("Analytics: the upload queue is full (" + std::to_string(m_capacity) +
                                 " records); the oldest records are being dropped unsent");
        m_warnedFull = true;
    }
    if (m_itemCount == 0 && !HasPurgeWork() && m_firstIndex >= RENUMBER_FROM)
        m_firstIndex = m_purgeBegin = 0;
    const int32_t page = EndIndex();
    core->SetString(Keys::ITEM_JSON, text, PageKey(page));
    ++m_itemCount;
    // The first index and the dropped count did not change (DropOldest saved them if they did).
    core->SetInt(Keys::ITEM_COUNT, m_itemCount);
    return page;
}

std::optional<std::string> AnalyticProviderLocalStorage::ReadPage(int32_t page) const
{
    const MWCore::CoreAccess* core = MWCore::Atrium::Core();
    // A removed page reads as nullopt even while its text still waits to be purged.
    if (!core || page < m_firstIndex || page >= EndIndex())
        return std::nullopt;
    return core->GetString(Keys::ITEM_JSON, std::nullopt, PageKey(page));
}

void AnalyticProviderLocalStorage::DropOldest(int32_t count)
{
    count = std::min(count, m_itemCount);
    if (count <= 0)
        return;
    // The texts go with the delivered ones, a few at a time.
    m_firstIndex += count;
    m_itemCount -= count;
    // Tests before adding, because signed overflow is undefined; the total stays at the maximum
    // instead.
    m_droppedCount = m_droppedCount > std::numeric_limits<int32_t>::max() - count
                         ? std::numeric_limits<int32_t>::max()
                         : m_droppedCount + count;
    SaveCounters();
}

void AnalyticProviderLocalStorage::RemovePagesBefore(int32_t end)
{
    end = std::min(end, EndIndex());
    if (end <= m_firstIndex)
        return;
    // Must come before m_firstIndex moves, as it needs the old value. With first index 10, five
    // pages and end 12, three pages remain from 12, and 10 and 11 become purge work.
    m_itemCount -= end - m_firstIndex;
    m_firstIndex = end;
    SaveCounters();
}

bool AnalyticProviderLocalStorage::PurgeSome(int32_t maxPages)
{
    MWCore::CoreAccess* core = MWCore::Atrium::Core();
    if (!core)
    {
        // Empties the purge range, so HasPurgeWork() turns false and a caller repeating until done
        // can stop.
        m_purgeBegin = m_firstIndex;
        return false;
    }
    for (int32_t i = 0; i < maxPages && HasPurgeWork(); ++i)
        core->DeleteKey(Keys::ITEM_JSON, PageKey(m_purgeBegin++));
    return HasPurgeWork();
}

void AnalyticProviderLocalStorage::SaveCounters()
{
    MWCore::CoreAccess* core = MWCore::Atrium::Core();
    if (!core)
        return;
    core->SetInt(Keys::ITEM_FIRST_INDEX, m_firstIndex);
    core->SetInt(Keys::ITEM_COUNT, m_itemCount);
    core->SetInt(Keys::ITEM_DROPPED_COUNT, m_droppedCount);
}

} // namespace MWAnalytics::Analytics
