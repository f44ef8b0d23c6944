#pragma once
// The advertising icon of Android builds; with no advertising here its set-up does nothing.

#include "platform/scene/Behaviour.h"

class AndroidAdIcon : public Engine::Behaviour
{
};
