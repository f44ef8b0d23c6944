/*
 * Chooses a palette by wrapping the level index around an ordered list that comes from reflected
 * fields or grows through AddPalette.
 */
#include "framework/gameplay/Behaviours/SimplePaletteManager.h"

#include "platform/core/Log.h"

namespace MWGameplay
{

void SimplePaletteManager::Reflect(Engine::Fields& fields)
{
    MonoSingleton::Reflect(fields);
    fields.Field("m_palettes", m_palettes);
}

SimplePaletteScriptable* SimplePaletteManager::GetPaletteForLevel(int32_t levelIndex)
{
    const auto count = static_cast<int64_t>(m_palettes.size());
    if (count == 0)
    {
        if (!m_reportedEmpty)
            Engine::Log::Error("SimplePaletteManager: no palettes to choose from");
        m_reportedEmpty = true;
        return nullptr;
    }
    // C++ keeps the sign of a negative remainder, hence the second step: with 3 palettes, level -4
    // gives -1, then 2.
    const int64_t index = ((static_cast<int64_t>(levelIndex) % count) + count) % count;
    return m_palettes[static_cast<size_t>(index)].Get();
}

void SimplePaletteManager::AddPalette(SimplePaletteScriptable* palette)
{
    // A null palette still takes a slot, which shifts the level cycle.
    Engine::AssetRef<SimplePaletteScriptable> entry;
    if (palette)
        entry.id = palette->GetObjectId();
    m_palettes.push_back(entry);
    m_reportedEmpty = false;
}

} // namespace MWGameplay
