#pragma once
// Hands out a colour palette per level: level i gets palette i mod the number of palettes, so
// the palettes repeat in order from level to level. A negative level counts from the end
// (level -1 gets the last palette); without palettes there is nothing to hand out (null, with
// an error logged once).

#include "framework/core/Utils/MonoSingleton.h"
#include "framework/gameplay/Behaviours/SimplePaletteScriptable.h"
#include "platform/scene/Fields.h"

#include <cstdint>
#include <vector>

namespace MWGameplay
{

class SimplePaletteManager : public MWCore::Utils::MonoSingleton<SimplePaletteManager>
{
public:
    void Reflect(Engine::Fields& fields) override;

    virtual SimplePaletteScriptable* GetPaletteForLevel(int32_t levelIndex);

    size_t PaletteCount() const { return m_palettes.size(); }
    // For code that builds its palettes itself; the caller keeps the palette alive.
    void AddPalette(SimplePaletteScriptable* palette);

private:
    std::vector<Engine::AssetRef<SimplePaletteScriptable>> m_palettes;
    bool m_reportedEmpty = false;
};

} // namespace MWGameplay
