#pragma once
// Registers the gameplay framework's authored component and settings types with the
// ComponentRegistry. The app and the test worlds call it once at start-up, after the core
// framework's; calling it again is harmless.

namespace MWGameplay
{

void RegisterGameplayComponents();

} // namespace MWGameplay
