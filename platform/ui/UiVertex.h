#pragma once
// A vertex of UI geometry in an element's own rect space, with its texture coordinate (origin
// at the lower left).

#include "platform/core/MathTypes.h"

namespace Engine
{

struct UiVertex
{
    Vector2 position;
    Vector2 uv;
};

} // namespace Engine
