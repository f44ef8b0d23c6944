/*
 * Passes each query straight to the engine's input, using the finger index as the button number;
 * no state is kept here, and a subclass can override the answers.
 */
#include "framework/core/Services/MWInputController.h"

#include "platform/input/Input.h"

namespace MWCore
{

bool MWInputController::GetMouseButtonDown(int32_t fingerIndex) const
{
    return Engine::Input::GetMouseButtonDown(fingerIndex);
}

bool MWInputController::GetMouseButton(int32_t fingerIndex) const
{
    return Engine::Input::GetMouseButton(fingerIndex);
}

bool MWInputController::GetMouseButtonUp(int32_t fingerIndex) const
{
    return Engine::Input::GetMouseButtonUp(fingerIndex);
}

} // namespace MWCore
