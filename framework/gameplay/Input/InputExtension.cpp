/*
 * Scales the pointer position by the screen width alone.
 */
#include "framework/gameplay/Input/InputExtension.h"

#include "platform/input/Input.h"

namespace MWGameplay
{

Engine::Vector2 InputExtension::unescaledMousePosition()
{
    const int32_t width = Engine::Input::ScreenWidth();
    if (width <= 0)
        return Engine::Vector2(0.0f);
    const Engine::Vector3 position = Engine::Input::MousePosition();
    // At 1920 x 1080 the pixel (960, 540) gives (0.5, 0.28125).
    return Engine::Vector2(position.x, position.y) / static_cast<float>(width);
}

} // namespace MWGameplay
