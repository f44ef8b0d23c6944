#pragma once

namespace MWGameplay
{

// The debug drawing components (and the skinned renderer they tell apart), by the names scene
// files use.
void RegisterDebugDrawComponents();

} // namespace MWGameplay
