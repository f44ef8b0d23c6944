/*
 * Ties the names used in authored data to the upgrade and colour types: the colour list as a
 * settings asset, the others as components, with ColoursScreen also linked to its Screen base. A
 * changed name must be changed in the assets too.
 */
#include "game/Upgrades/GameUpgradeComponents.h"

#include "framework/core/UI/Screen.h"
#include "game/Upgrades/ColoursScreen.h"
#include "game/Upgrades/GameUpgrades.h"
#include "game/Upgrades/GameUpgradesStarter.h"
#include "game/Upgrades/SoldierColourList.h"
#include "platform/assets/ComponentRegistry.h"

void RegisterGameUpgradeComponents()
{
    using Engine::ComponentRegistry;
    ComponentRegistry::RegisterSettings<SoldierColourList>("SoldierColourList");
    ComponentRegistry::RegisterSingle<GameUpgrades>("GameUpgrades");
    ComponentRegistry::RegisterSingle<GameUpgradesStarter>("GameUpgradesStarter");
    ComponentRegistry::RegisterSingle<ColoursScreen>("ColoursScreen");
    ComponentRegistry::RegisterBase<ColoursScreen, MWUserInterface::Screen>();
}
