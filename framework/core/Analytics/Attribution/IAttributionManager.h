#pragma once
// The attribution provider behind Atrium::Attribution(): starts the mobile attribution service
// and, once it has started, owns the manager of the events built for it.

#include <string>

namespace MWAnalytics::Attribution
{

class AppsFlyerEventsManager;

class IAttributionManager
{
public:
    virtual ~IAttributionManager() = default;

    // Starts the service; the events manager exists once it has started.
    virtual void Start() = 0;
    virtual bool IsStarted() const = 0;
    // The service's ID of this device; "" when it has none.
    virtual std::string GetAttributionID() const = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    // Null until the service has started.
    virtual AppsFlyerEventsManager* EventsManager() const = 0;
};

} // namespace MWAnalytics::Attribution
