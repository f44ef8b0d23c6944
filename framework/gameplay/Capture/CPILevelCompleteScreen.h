#pragma once
// The capture scene's completion screen; its continue button starts the scene over.

#include "platform/scene/Behaviour.h"

class CPILevelCompleteScreen : public Engine::Behaviour
{
public:
    // Reloads the active scene by name, replacing everything loaded.
    void PressedContinue();
};
