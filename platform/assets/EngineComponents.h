#pragma once
// Registers the engine's own component and settings types with the ComponentRegistry under the
// names authored data uses. The app and the test worlds call it once at start-up; calling it
// again is harmless. Transform needs no registration.

namespace Engine
{

void RegisterEngineComponents();

} // namespace Engine
