#pragma once
// The screen of a failed stage; its button goes back to the start screen (the stage is not
// loaded again).

#include "framework/core/UI/Screen.h"

class GameOverScreen : public MWUserInterface::Screen
{
public:
    // Bound to the screen's button.
    void ResetGame();
};
