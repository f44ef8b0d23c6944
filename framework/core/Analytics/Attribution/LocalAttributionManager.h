#pragma once
// The attribution provider of this system: no attribution service is linked, so it "starts" at
// once, locally, when asked (making the events manager and reporting the start through
// RequestResponseReceived), has no device ID, and sends nothing over the network.

#include "framework/core/Analytics/Attribution/AppsFlyerEventsManager.h"
#include "framework/core/Analytics/Attribution/AttributionRequestResponse.h"
#include "framework/core/Analytics/Attribution/IAttributionManager.h"
#include "platform/events/Event.h"

#include <memory>
#include <string>

namespace MWAnalytics::Attribution
{

class LocalAttributionManager final : public IAttributionManager
{
public:
    static constexpr int32_t STARTED_STATUS = 200;

    void Start() override;
    bool IsStarted() const override { return m_eventsManager != nullptr; }
    std::string GetAttributionID() const override { return {}; }
    void OnApplicationPause(bool) override {}
    AppsFlyerEventsManager* EventsManager() const override { return m_eventsManager.get(); }

    // The service's report on its start request (sender, response).
    static inline Engine::Event<IAttributionManager*, const AttributionRequestResponse&>
        RequestResponseReceived{Engine::EventScope::STATIC};

private:
    std::unique_ptr<AppsFlyerEventsManager> m_eventsManager;
};

} // namespace MWAnalytics::Attribution
