#pragma once
// A soldier of the squad. Only the type exists so far: the game manager keeps the squad as a
// list of these; the soldier's own behaviour is still to come.

#include "platform/scene/Behaviour.h"

class Player : public Engine::Behaviour
{
};
