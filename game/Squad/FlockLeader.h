#pragma once
// The joystick-driven point the squad follows. Only the type exists so far: the game manager
// holds it as PointToFollow; its movement is still to come.

#include "platform/scene/Behaviour.h"

class FlockLeader : public Engine::Behaviour
{
};
