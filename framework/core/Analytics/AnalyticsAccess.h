#pragma once
// The analytics access object: owns the analytics manager and forwards to it. Without a manager
// the commands do nothing, AddEventWithKey returns -1 and the open-event getters return null.

#include "framework/core/Analytics/AnalyticsManager.h"
#include "framework/core/Analytics/ClosedSchema.h"
#include "framework/core/Analytics/OpenSchema.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <utility>

namespace MWCore
{

class AnalyticsAccess
{
public:
    using AnalyticsManager = MWAnalytics::Analytics::AnalyticsManager;
    using ClosedSchema = MWAnalytics::Analytics::ClosedSchema;
    using OpenSchema = MWAnalytics::Analytics::OpenSchema;

    explicit AnalyticsAccess(std::unique_ptr<AnalyticsManager> analyticsManager);
    ~AnalyticsAccess();
    AnalyticsAccess(const AnalyticsAccess&) = delete;
    AnalyticsAccess& operator=(const AnalyticsAccess&) = delete;

    // Sends the record at once to every provider.
    void AddEvent(const ClosedSchema& event);

    // Opens the record under its type; ignored when one of that type is already open.
    template <typename T>
    requires std::derived_from<T, OpenSchema>
    void AddEvent(T event)
    {
        if (m_analyticsManager)
            m_analyticsManager->AddEvent(std::move(event));
    }

    // Opens the record under a new key, returned (-1 without a manager).
    template <typename T>
    requires std::derived_from<T, OpenSchema> int32_t AddEventWithKey(T event)
    {
        return m_analyticsManager ? m_analyticsManager->AddEventWithKey(std::move(event)) : -1;
    }

    // The open record of type T (or under key), opened when there is none.
    template <typename T>
    requires std::derived_from<T, OpenSchema> T* GetOrJoinEvent()
    {
        return m_analyticsManager ? m_analyticsManager->GetOrJoinEvent<T>() : nullptr;
    }
    template <typename T>
    requires std::derived_from<T, OpenSchema> T* GetOrJoinEventWithKey(int32_t key)
    {
        return m_analyticsManager ? m_analyticsManager->GetOrJoinEventWithKey<T>(key) : nullptr;
    }

    // Sends the record open under key and drops it.
    template <typename T>
    requires std::derived_from<T, OpenSchema>
    void CloseEventWithKey(int32_t key)
    {
        if (m_analyticsManager)
            m_analyticsManager->CloseEventWithKey<T>(key);
    }

    // Sends what is pending.
    void FlushSession();

    AnalyticsManager* Manager() const { return m_analyticsManager.get(); }

private:
    std::unique_ptr<AnalyticsManager> m_analyticsManager;
};

} // namespace MWCore
