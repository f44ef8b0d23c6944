/*
 * Destroying a source takes it out of the input system's polling list.
 */
#include "platform/input/InputSource.h"

#include "platform/input/InputSystem.h"

namespace Engine
{

InputSource::~InputSource()
{
    InputSystem::Get().RemoveSource(this);
}

} // namespace Engine
