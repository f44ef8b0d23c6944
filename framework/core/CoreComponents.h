#pragma once
// Registers the core framework's authored component types with the ComponentRegistry. The app
// and the test worlds call it once at start-up, after the engine's; calling it again is harmless.

namespace MWCore
{

void RegisterCoreComponents();

} // namespace MWCore
