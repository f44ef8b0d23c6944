#pragma once
// The screen shown during play.

#include "framework/core/UI/Screen.h"

class GameScreen : public MWUserInterface::Screen
{
};
