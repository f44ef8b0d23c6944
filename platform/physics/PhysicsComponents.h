#pragma once

namespace Engine
{

// Gives the authored names of this subsystem's components and settings types to the registry.
void RegisterPhysicsComponents();

} // namespace Engine
