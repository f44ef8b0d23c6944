#pragma once
// Something a virtual control drives: the control tells it when a press starts, each new output
// while the press lasts, and when the press ends (after its outputs went back to zero).
// Implemented by components, so that a control can keep them as handles that read null once
// the receiver is destroyed.

#include "platform/core/MathTypes.h"

namespace MWGameplay
{

class IVirtualControllable
{
public:
    virtual ~IVirtualControllable() = default;

    virtual void ControlChanged(Engine::Vector2 offset) = 0;
    virtual void ControlStop() = 0;
    virtual void ControlStart() = 0;
};

} // namespace MWGameplay
