#pragma once
// Registers the authored types of the game's upgrades and cosmetics. Called by
// RegisterGameComponents.

void RegisterGameUpgradeComponents();
