#pragma once
// The pointer position in screen widths: both coordinates divided by the screen width, the
// vertical one too. Zero while the screen has no width.

#include "platform/core/MathTypes.h"

namespace MWGameplay
{

class InputExtension
{
public:
    static Engine::Vector2 unescaledMousePosition();
};

} // namespace MWGameplay
