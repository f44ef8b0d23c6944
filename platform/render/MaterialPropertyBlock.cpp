/*
 * Collects property overrides, one per id with the last value winning, and writes them onto a
 * material on request.
 */
#include "platform/render/MaterialPropertyBlock.h"

#include "platform/render/Material.h"

namespace Engine
{

void MaterialPropertyBlock::SetColor(int32_t id, const Color& value)
{
    for (ColorEntry& entry : m_colors)
        if (entry.id == id)
        {
            entry.value = value;
            return;
        }
    m_colors.push_back(ColorEntry{id, value});
}

void MaterialPropertyBlock::SetFloat(int32_t id, float value)
{
    for (FloatEntry& entry : m_floats)
        if (entry.id == id)
        {
            entry.value = value;
            return;
        }
    m_floats.push_back(FloatEntry{id, value});
}

Color MaterialPropertyBlock::GetColor(int32_t id, const Color& fallback) const
{
    for (const ColorEntry& entry : m_colors)
        if (entry.id == id)
            return entry.value;
    return fallback;
}

void MaterialPropertyBlock::Clear()
{
    m_colors.clear();
    m_floats.clear();
}

// Values absent from the block are left alone, and overwritten ones are not remembered. Material's
// setters apply their own rules: ids of 0 or less are dropped, and if both main colour ids are
// present, the one added to the block later wins.
void MaterialPropertyBlock::ApplyTo(Material& material) const
{
    for (const ColorEntry& entry : m_colors)
        material.SetColor(entry.id, entry.value);
    for (const FloatEntry& entry : m_floats)
        material.SetFloat(entry.id, entry.value);
}

} // namespace Engine
