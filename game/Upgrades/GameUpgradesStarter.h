#pragma once
// Put on the start screen: makes sure the game's upgrades are registered (GameUpgrades) before
// the screen's upgrade buttons start.

#include "platform/scene/Behaviour.h"

class GameUpgradesStarter : public Engine::Behaviour
{
protected:
    void Awake() override;
};
