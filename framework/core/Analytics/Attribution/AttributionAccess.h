#pragma once
// The attribution access object: owns the attribution manager (the mobile attribution service's
// side of the core) and forwards to it. Without a manager the queries give empty results and the
// commands do nothing. Atrium::InitialiseAttributionAtrium starts the manager it is given.

#include "framework/core/Analytics/Attribution/IAttributionManager.h"

#include <memory>
#include <string>

namespace MWCore
{

class AttributionAccess
{
public:
    using IAttributionManager = MWAnalytics::Attribution::IAttributionManager;

    explicit AttributionAccess(std::unique_ptr<IAttributionManager> attributionManager);
    ~AttributionAccess();
    AttributionAccess(const AttributionAccess&) = delete;
    AttributionAccess& operator=(const AttributionAccess&) = delete;

    // The attribution service's ID of this device ("" until it has one).
    std::string GetAttributionID() const;
    void OnApplicationPause(bool paused);
    // Null until the attribution service has started.
    MWAnalytics::Attribution::AppsFlyerEventsManager* EventsManager() const;

    IAttributionManager* Manager() const { return m_attributionManager.get(); }

private:
    std::unique_ptr<IAttributionManager> m_attributionManager;
};

} // namespace MWCore
