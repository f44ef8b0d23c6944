#pragma once
// A level-selection screen; nothing in the flow opens it.

#include "framework/core/UI/Screen.h"

class LevelSelectScreen : public MWUserInterface::Screen
{
};
