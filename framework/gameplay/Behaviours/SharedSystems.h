#pragma once
// Marks the object that carries the systems every scene shares (managers a scene expects to find
// already loaded). It has no behaviour of its own; tools and scene checks look for it.

#include "platform/scene/Component.h"

class SharedSystems : public Engine::Component
{
};
