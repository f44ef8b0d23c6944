#pragma once
// One palette of a per-level colour scheme, as a settings asset. It has no fields of its own:
// a game derives its palettes from it with the colours it needs, and SimplePaletteManager hands
// them out by level.

#include "platform/assets/SettingsAsset.h"

namespace MWGameplay
{

class SimplePaletteScriptable : public Engine::SettingsAsset
{
};

} // namespace MWGameplay
