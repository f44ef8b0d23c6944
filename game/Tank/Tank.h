#pragma once
// The stage's drivable tank. Only the type exists so far: the game manager holds the tank that
// is being driven; its behaviour is still to come.

#include "platform/scene/Behaviour.h"

class Tank : public Engine::Behaviour
{
};
