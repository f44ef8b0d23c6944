/*
 * Makes room before storing, so the 501st record evicts the first, then announces the stored copy.
 */
#include "framework/core/Analytics/DebugProvider.h"

namespace MWAnalytics::Analytics
{

void DebugProvider::SendEvent(const BaseSchema& event)
{
    if (m_records.size() >= MAX_KEPT_RECORDS)
        m_records.pop_front();
    m_records.push_back(event);
    DebugAnalyticSent.Send(m_records.back());
}

} // namespace MWAnalytics::Analytics
