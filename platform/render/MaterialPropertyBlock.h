#pragma once
// Per-draw material properties: colours and floats that override a material's for one immediate
// draw (Graphics::DrawMesh), so that many draws can share a material and differ in colour.

#include "platform/core/Color.h"
#include "platform/render/Shader.h"

#include <string_view>
#include <vector>

namespace Engine
{

class Material;

class MaterialPropertyBlock
{
public:
    void SetColor(int32_t id, const Color& value);
    void SetColor(std::string_view name, const Color& value) { SetColor(Shader::PropertyToID(name), value); }
    void SetFloat(int32_t id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    // The block's colour for the property; `fallback` when it has none.
    Color GetColor(int32_t id, const Color& fallback) const;
    bool IsEmpty() const { return m_colors.empty() && m_floats.empty(); }
    void Clear();

    // Writes the block's values over the material's.
    void ApplyTo(Material& material) const;

private:
    struct ColorEntry
    {
        int32_t id;
        Color value;
    };
    struct FloatEntry
    {
        int32_t id;
        float value;
    };
    std::vector<ColorEntry> m_colors;
    std::vector<FloatEntry> m_floats;
};

} // namespace Engine
