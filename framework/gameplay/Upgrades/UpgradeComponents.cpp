/*
 * Ties the upgrade and inventory classes to the string names under which the component registry
 * knows them, with separate calls for settings assets, components, a callable method and a base
 * class.
 */
#include "framework/gameplay/Upgrades/UpgradeComponents.h"

#include "framework/core/PopUps/PopUpBase.h"
#include "framework/gameplay/Inventory/InventoryItemData.h"
#include "framework/gameplay/Upgrades/InGameRVOfferedAnalyticsButton.h"
#include "framework/gameplay/Upgrades/OfflineEarningsPopUp.h"
#include "framework/gameplay/Upgrades/UpgradeButton.h"
#include "framework/gameplay/Upgrades/UpgradeButtonGroup.h"
#include "framework/gameplay/Upgrades/UpgradeData.h"
#include "framework/gameplay/Upgrades/UpgradeManager.h"
#include "platform/assets/ComponentRegistry.h"

namespace MWGameplay
{

void RegisterUpgradeComponents()
{
    using Engine::ComponentRegistry;
    ComponentRegistry::RegisterSettings<UpgradeData>("UpgradeData");
    ComponentRegistry::RegisterSettings<InventoryItemData>("InventoryItemData");
    ComponentRegistry::RegisterSingle<UpgradeManager>("UpgradeManager");
    ComponentRegistry::RegisterSingle<UpgradeButton>("UpgradeButton");
    // UpgradeButton does not subscribe OnPressed to its click button itself; registering the
    // method by name lets authored data bind the click to it.
    ComponentRegistry::RegisterMethod<UpgradeButton>("OnPressed", &UpgradeButton::OnPressed);
    ComponentRegistry::RegisterSingle<UpgradeButtonGroup>("UpgradeButtonGroup");
    ComponentRegistry::RegisterSingle<OfflineEarningsPopUp>("OfflineEarningsPopUp");
    // Records the link to PopUpBase separately, since the registration above names only the
    // derived class.
    ComponentRegistry::RegisterBase<OfflineEarningsPopUp, MWCore::UI::PopUpBase>();
    ComponentRegistry::RegisterSingle<InGameRVOfferedAnalyticsButton>("InGameRVOfferedAnalyticsButton");
}

} // namespace MWGameplay
