#pragma once
// A level-selection screen, opened over the start screen by its tournament button; it holds
// the tournament entry.

#include "framework/core/UI/Screen.h"

class LevelSelectScreen : public MWUserInterface::Screen
{
};
