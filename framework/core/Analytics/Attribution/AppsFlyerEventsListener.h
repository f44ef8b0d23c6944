#pragma once
// Receives the attribution service's callbacks on a scene object of its own
// ("AppsFlyerConversionDataListener", kept across scene loads) and forwards each to the static
// event of the same meaning. The invite-link callbacks do nothing. OnAppsFlyerStartedEvent
// forwards the service's report on its start request.

#include "framework/core/Analytics/Attribution/AttributionRequestResponse.h"
#include "framework/core/Analytics/Attribution/IAttributionManager.h"
#include "platform/events/Event.h"
#include "platform/scene/Behaviour.h"

#include <string>
#include <string_view>

namespace MWAnalytics::Attribution
{

class AppsFlyerEventsListener : public Engine::Behaviour
{
public:
    static constexpr std::string_view OBJECT_NAME = "AppsFlyerConversionDataListener";

    // Once (until a world reset): makes the object with the listener and subscribes to the
    // service's start report.
    static void Initialise();
    // Null before Initialise.
    static AppsFlyerEventsListener* Instance();

    void onConversionDataSuccess(const std::string& conversionData);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const std::string& attributionData);
    void onAppOpenAttributionFailure(const std::string& error);
    void onOpenStoreLinkGenerated(const std::string& link);
    void onInviteLinkGenerated(const std::string& link);
    void onInviteLinkGeneratedFailure(const std::string& error);

    static inline Engine::Event<const std::string&> OnConversionDataSuccessEvent{Engine::EventScope::STATIC};
    static inline Engine::Event<const std::string&> OnConversionDataFailEvent{Engine::EventScope::STATIC};
    static inline Engine::Event<const std::string&> OnAppOpenAttributionSuccessEvent{
        Engine::EventScope::STATIC};
    static inline Engine::Event<const std::string&> OnAppOpenAttributionFailEvent{Engine::EventScope::STATIC};
    static inline Engine::Event<const std::string&> OnOpenStoreLinkGenerated{Engine::EventScope::STATIC};
    static inline Engine::Event<IAttributionManager*, const AttributionRequestResponse&>
        OnAppsFlyerStartedEvent{Engine::EventScope::STATIC};

protected:
    void OnDestroy() override;

private:
    void HandleRequestResponse(IAttributionManager* sender, const AttributionRequestResponse& response);

    bool m_subscribed = false;
};

} // namespace MWAnalytics::Attribution
