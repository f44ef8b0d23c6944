#pragma once
// The hub of attribution events: AppsFlyerRegisteredEvent is raised with each event handed to
// the attribution service (its name and parameters), for whoever wants to see them.

#include "platform/events/Event.h"

#include <map>
#include <string>

namespace MWAnalytics::Attribution
{

class AppsFlyerEvents
{
public:
    using Parameters = std::map<std::string, std::string>;

    AppsFlyerEvents() = delete;

    static inline Engine::Event<const std::string&, const Parameters&> AppsFlyerRegisteredEvent{
        Engine::EventScope::STATIC};

    static void SendAppsFlyerRegisteredEvent(const std::string& eventName, const Parameters& parameters)
    {
        AppsFlyerRegisteredEvent.Send(eventName, parameters);
    }
};

} // namespace MWAnalytics::Attribution
