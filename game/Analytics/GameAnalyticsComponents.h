#pragma once
// Registers the game's analytics component ("Analytics") for authored scenes.

void RegisterGameAnalyticsComponents();
