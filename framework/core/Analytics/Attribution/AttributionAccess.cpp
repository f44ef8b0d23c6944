/*
 * Makes the attribution access and passes calls to the manager it owns, each guarded against a
 * missing one. InitialiseAttributionAtrium publishes the access first and starts the manager
 * after.
 */
#include "framework/core/Analytics/Attribution/AttributionAccess.h"

#include "framework/core/Atrium/Atrium.h"

#include <utility>

namespace MWCore
{

using MWAnalytics::Attribution::IAttributionManager;

AttributionAccess::AttributionAccess(std::unique_ptr<IAttributionManager> attributionManager)
    : m_attributionManager(std::move(attributionManager))
{
}

AttributionAccess::~AttributionAccess() = default;

std::string AttributionAccess::GetAttributionID() const
{
    return m_attributionManager ? m_attributionManager->GetAttributionID() : std::string();
}

void AttributionAccess::OnApplicationPause(bool paused)
{
    if (m_attributionManager)
        m_attributionManager->OnApplicationPause(paused);
}

MWAnalytics::Attribution::AppsFlyerEventsManager* AttributionAccess::EventsManager() const
{
    return m_attributionManager ? m_attributionManager->EventsManager() : nullptr;
}

void Atrium::InitialiseAttributionAtrium(
    std::unique_ptr<MWAnalytics::Attribution::IAttributionManager> attributionManager)
{
    // When the place is taken, the manager passed in is destroyed unstarted on return.
    if (!IsFree(m_attributionAccess.get(), "attribution"))
        return;
    // Started once it can be reached: what its start reports may ask for the access.
    IAttributionManager* manager = attributionManager.get();
    // The move empties attributionManager, so the raw pointer is taken beforehand; the access
    // keeps its target alive.
    m_attributionAccess = std::make_shared<AttributionAccess>(std::move(attributionManager));
    // A null manager still yields an access.
    if (manager)
        manager->Start();
}

} // namespace MWCore
