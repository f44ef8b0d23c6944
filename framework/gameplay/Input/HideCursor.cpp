/*
 * Hides the pointer through the input layer on every update.
 */
#include "framework/gameplay/Input/HideCursor.h"

#include "platform/input/Input.h"

namespace MWGameplay
{

void HideCursor::Update()
{
    Engine::Input::SetCursorVisible(false);
}

} // namespace MWGameplay
