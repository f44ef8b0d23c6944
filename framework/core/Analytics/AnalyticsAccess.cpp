/*
 * Forwards closed records and session flushes to an analytics manager that may be null, and fills
 * the Atrium's shared analytics slot.
 */
#include "framework/core/Analytics/AnalyticsAccess.h"

#include "framework/core/Atrium/Atrium.h"

#include <utility>

namespace MWCore
{

AnalyticsAccess::AnalyticsAccess(std::unique_ptr<AnalyticsManager> analyticsManager)
    : m_analyticsManager(std::move(analyticsManager))
{
}

AnalyticsAccess::~AnalyticsAccess() = default;

void AnalyticsAccess::AddEvent(const ClosedSchema& event)
{
    if (m_analyticsManager)
        m_analyticsManager->AddEvent(event);
}

void AnalyticsAccess::FlushSession()
{
    if (m_analyticsManager)
        m_analyticsManager->FlushSession();
}

void Atrium::InitialiseAnalyticsAtrium(
    std::unique_ptr<MWAnalytics::Analytics::AnalyticsManager> analyticsManager)
{
    // When the slot is taken, the manager passed in is destroyed with the parameter on return.
    if (IsFree(m_analyticsAccess.get(), "analytics"))
        m_analyticsAccess = std::make_shared<AnalyticsAccess>(std::move(analyticsManager));
}

} // namespace MWCore
