#include "platform/assets/EngineComponents.h"

#include "platform/assets/ComponentRegistry.h"

namespace Engine
{

void RegisterEngineComponents()
{
    // Engine subsystems add their authored components here as they arrive (colliders, rigid
    // bodies, navigation agents, animators, UI elements, audio sources, cameras).
}

} // namespace Engine
