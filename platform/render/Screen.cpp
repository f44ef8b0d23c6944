/*
 * Stores the new screen size, clamping width and height separately, so (-5, 960) becomes (0, 960).
 */
#include "platform/render/Screen.h"

#include <algorithm>

namespace Engine
{

void Screen::SetSize(int32_t width, int32_t height)
{
    s_width = std::max(width, 0);
    s_height = std::max(height, 0);
}

} // namespace Engine
