#pragma once
// The screen shown while a stage waits to be played; its button (bound in the template) starts
// play.

#include "framework/core/UI/Screen.h"

class StartScreen : public MWUserInterface::Screen
{
public:
    // Bound to the start button.
    void StartGame();
};
