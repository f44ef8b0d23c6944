#pragma once
// The screen shown while a stage waits to be played; its button (bound in the template) starts
// play.

#include "framework/core/UI/Screen.h"

class StartScreen : public MWUserInterface::Screen
{
public:
    // Bound to the start button.
    void StartGame();
    // Bound to the tournament button: the level-select screen, which holds the tournament
    // entry, over this one (its back button returns here).
    void OpenLevelSelect();
    // Bound to the colours button: the soldier-colours screen over this one.
    void OpenColours();
};
