#pragma once
// The provider for the debug view: keeps the most recent records (MAX_KEPT_RECORDS, older ones
// are let go so that a long session does not grow without bound) and raises DebugAnalyticSent
// with each one.

#include "framework/core/Analytics/IAnalyticsProvider.h"
#include "platform/events/Event.h"

#include <cstddef>
#include <cstdint>
#include <deque>

namespace MWAnalytics::Analytics
{

class DebugProvider final : public IAnalyticsProvider
{
public:
    static constexpr int32_t ORDER = 1;
    static constexpr size_t MAX_KEPT_RECORDS = 500;

    int32_t Order() const override { return ORDER; }
    void SendEvent(const BaseSchema& event) override;
    void Flush() override {}
    void FlushSession() override {}
    void OnSuspend(bool) override {}

    const std::deque<BaseSchema>& Records() const { return m_records; }

    Engine::Event<const BaseSchema&> DebugAnalyticSent;

private:
    std::deque<BaseSchema> m_records;
};

} // namespace MWAnalytics::Analytics
