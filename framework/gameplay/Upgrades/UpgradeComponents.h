#pragma once
// Registers the authored types of the upgrades and the item inventory (the upgrade buttons and
// their group, the offline-earnings pop-up, the video-offer report, the upgrade and item assets).
// Called by RegisterGameplayComponents.

namespace MWGameplay
{

void RegisterUpgradeComponents();

} // namespace MWGameplay
