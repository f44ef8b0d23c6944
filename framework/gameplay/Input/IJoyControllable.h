#pragma once
// The one receiver a VirtualJoystick drives: it hears when a press starts, the control's output while
// the press lasts, and when the press ends. Implemented by components, so that the control can
// hold it as a handle that reads null once the receiver is destroyed.

#include "platform/core/MathTypes.h"

namespace MWGameplay
{

class IJoyControllable
{
public:
    virtual ~IJoyControllable() = default;

    virtual void ControlChanged(Engine::Vector2 offset) = 0;
    virtual void ControlStop() = 0;
    virtual void ControlStart() = 0;
};

} // namespace MWGameplay
