#pragma once

namespace MWGameplay
{

// The capture scene's components (and the timeline and video players it plays), by the names
// scene files use, with the methods its buttons and timelines call.
void RegisterCaptureComponents();

} // namespace MWGameplay
