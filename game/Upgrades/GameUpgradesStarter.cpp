/*
 * Asks for the GameUpgrades singleton on waking, except on a template object.
 */
#include "game/Upgrades/GameUpgradesStarter.h"

#include "game/Upgrades/GameUpgrades.h"

void GameUpgradesStarter::Awake()
{
    if (!GetGameObject()->IsTemplate())
        GameUpgrades::Instance();
}
