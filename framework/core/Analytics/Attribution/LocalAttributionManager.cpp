/*
 * Starts at most once: the events manager doubles as the started flag, so a second Start returns
 * without another report.
 */
#include "framework/core/Analytics/Attribution/LocalAttributionManager.h"

#include "framework/core/Analytics/Attribution/AppsFlyerEventsListener.h"

namespace MWAnalytics::Attribution
{

void LocalAttributionManager::Start()
{
    if (m_eventsManager)
        return;
    // The listener hears the start report below.
    AppsFlyerEventsListener::Initialise();
    // Made before the report, so a handler that asks IsStarted gets true.
    m_eventsManager = std::make_unique<AppsFlyerEventsManager>();
    RequestResponseReceived.Send(
        this, AttributionRequestResponse{STARTED_STATUS, "started locally; nothing is delivered"});
}

} // namespace MWAnalytics::Attribution
