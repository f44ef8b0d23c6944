#pragma once
// Keeps the desktop mouse pointer hidden while it is active: hidden again every frame, so that
// nothing else showing it wins.

#include "platform/scene/Behaviour.h"

namespace MWGameplay
{

class HideCursor : public Engine::Behaviour
{
protected:
    void Update() override;
};

} // namespace MWGameplay
