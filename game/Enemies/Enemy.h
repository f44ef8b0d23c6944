#pragma once
// An enemy unit. Only the type exists so far: the game manager keeps the living enemies as a
// list of these; the enemy's own behaviour is still to come.

#include "platform/scene/Behaviour.h"

class Enemy : public Engine::Behaviour
{
};
