/*
 * Enters two types in the component registry, each under a fixed string; authored data names them
 * by it, so changing a string breaks that data.
 */
#include "framework/core/Analytics/AnalyticsComponents.h"

#include "framework/core/Analytics/AnalyticsSettings.h"
#include "framework/core/Analytics/Attribution/AppsFlyerEventsListener.h"
#include "platform/assets/ComponentRegistry.h"

namespace MWAnalytics::Analytics
{

void RegisterAnalyticsComponents()
{
    using Engine::ComponentRegistry;
    ComponentRegistry::RegisterSettings<AnalyticsSettingsAsset>("AnalyticsSettings");
    ComponentRegistry::RegisterSingle<Attribution::AppsFlyerEventsListener>("AppsFlyerEventsListener");
}

} // namespace MWAnalytics::Analytics
