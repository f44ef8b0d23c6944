#pragma once
// The upload queue of analytics records, kept in the save store's local-storage bucket so that
// records survive a restart until they have been delivered. One page per record (its JSON
// text), numbered upwards; pages leave the queue from the front, when delivered or when the
// queue is full (the oldest is dropped and counted). Pages that older versions left behind
// (numbered from 0) are part of the queue too.
//
// The store is in memory: nothing here touches the disk; the pages reach it with the store's
// next save. The texts of delivered pages are deleted a few at a time (PurgeSome), so that
// clearing a large batch does not hold up a frame; texts left over from a process that ended
// before it finished are found again when the storage is made.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace MWAnalytics::Analytics
{

class AnalyticProviderLocalStorage
{
public:
    // capacity: the most pages kept (at least 1).
    explicit AnalyticProviderLocalStorage(int32_t capacity);

    // Pages waiting, and their numbers: [FirstIndex(), EndIndex()).
    int32_t ItemCount() const { return m_itemCount; }
    int32_t FirstIndex() const { return m_firstIndex; }
    int32_t EndIndex() const { return m_firstIndex + m_itemCount; }
    int32_t Capacity() const { return m_capacity; }
    // Records dropped unsent because the queue was full, over the life of the install.
    int32_t DroppedCount() const { return m_droppedCount; }
    // False without a save store: pages cannot be kept at all.
    bool IsAvailable() const;

    // Appends the page and returns its number (-1 without a save store). When the queue is
    // full the oldest page goes first.
    int32_t AppendPage(std::string_view text);
    // The page's text; nullopt when it is not in the queue or has no text.
    std::optional<std::string> ReadPage(int32_t page) const;
    // Every page before `end` has been delivered: it leaves the queue now.
    void RemovePagesBefore(int32_t end);

    // Deletes the texts of at most maxPages removed pages; true while some remain.
    bool PurgeSome(int32_t maxPages);
    bool HasPurgeWork() const { return m_purgeBegin < m_firstIndex; }

private:
    static std::string PageKey(int32_t page) { return std::to_string(page); }
    void DropOldest(int32_t count);
    void SaveCounters();
    void FindLeftoverTexts();

    int32_t m_capacity;
    int32_t m_firstIndex = 0;
    int32_t m_itemCount = 0;
    int32_t m_droppedCount = 0;
    // Pages [m_purgeBegin, m_firstIndex) have left the queue but their texts are still stored;
    // they are deleted from the oldest up, so that any left over after a restart lie just below
    // the first page.
    int32_t m_purgeBegin = 0;
    bool m_warnedFull = false;
};

} // namespace MWAnalytics::Analytics
