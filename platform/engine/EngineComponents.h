#pragma once
// Registers the engine's own component and settings types with the ComponentRegistry under the
// names authored data uses. The app and the test worlds call it once at start-up; calling it
// again is harmless. Transform needs no registration.
//
// It sits above the subsystems because it names every one of them, while each subsystem names the
// registry: kept in platform/assets it would tie the registry's folder to all the folders above.

namespace Engine
{

void RegisterEngineComponents();

} // namespace Engine
