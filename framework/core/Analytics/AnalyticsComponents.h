#pragma once
// Registers the analytics types that authored data names: the settings asset
// "AnalyticsSettings" and the attribution listener component.

namespace MWAnalytics::Analytics
{

void RegisterAnalyticsComponents();

} // namespace MWAnalytics::Analytics
