/*
 * Relays the attribution callbacks to static events, so subscribers need no pointer to the
 * listener. Initialise makes the one listener, keeps it in s_instance and subscribes it to the
 * start report; the callbacks then pass their text on unchanged. OnDestroy takes back that
 * subscription, because RequestResponseReceived is static and outlives the component.
 */
#include "framework/core/Analytics/Attribution/AppsFlyerEventsListener.h"

#include "framework/core/Analytics/Attribution/LocalAttributionManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"

namespace MWAnalytics::Attribution
{
namespace
{
Engine::Ref<AppsFlyerEventsListener> s_instance;
} // namespace

void AppsFlyerEventsListener::Initialise()
{
    // A live listener makes a repeated call do nothing, so a start report is not forwarded twice;
    // during teardown no new object is made.
    if (s_instance.Get() || Engine::World::Get().IsTearingDown())
        return;
    Engine::GameObject* object = Engine::GameObject::Create(std::string(OBJECT_NAME));
    AppsFlyerEventsListener* listener = object->AddComponent<AppsFlyerEventsListener>();
    Engine::DontDestroyOnLoad(object);
    LocalAttributionManager::RequestResponseReceived.Subscribe(
        listener, &AppsFlyerEventsListener::HandleRequestResponse);
    // Set only after Subscribe, so OnDestroy leaves the event alone for a listener that was not
    // made here.
    listener->m_subscribed = true;
    s_instance = listener;
}

AppsFlyerEventsListener* AppsFlyerEventsListener::Instance()
{
    return s_instance.Get();
}

void AppsFlyerEventsListener::OnDestroy()
{
    if (m_subscribed)
        LocalAttributionManager::RequestResponseReceived.Unsubscribe(
            this, &AppsFlyerEventsListener::HandleRequestResponse);
    m_subscribed = false;
}

// The sender travels along, so a handler can query the manager that started without looking it up.
void AppsFlyerEventsListener::HandleRequestResponse(IAttributionManager* sender,
                                                    const AttributionRequestResponse& response)
{
    OnAppsFlyerStartedEvent.Send(sender, response);
}

void AppsFlyerEventsListener::onConversionDataSuccess(const std::string& conversionData)
{
    OnConversionDataSuccessEvent.Send(conversionData);
}

void AppsFlyerEventsListener::onConversionDataFail(const std::string& error)
{
    OnConversionDataFailEvent.Send(error);
}

void AppsFlyerEventsListener::onAppOpenAttribution(const std::string& attributionData)
{
    OnAppOpenAttributionSuccessEvent.Send(attributionData);
}

void AppsFlyerEventsListener::onAppOpenAttributionFailure(const std::string& error)
{
    OnAppOpenAttributionFailEvent.Send(error);
}

void AppsFlyerEventsListener::onOpenStoreLinkGenerated(const std::string& link)
{
    OnOpenStoreLinkGenerated.Send(link);
}

void AppsFlyerEventsListener::onInviteLinkGenerated(const std::string& /*link*/) {}

void AppsFlyerEventsListener::onInviteLinkGeneratedFailure(const std::string& /*error*/) {}

} // namespace MWAnalytics::Attribution
