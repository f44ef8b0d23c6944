#pragma once
// A shader name, a main colour and named float and colour properties. Game code finds
// materials by shader name and sets properties on them ("_FillAmount" on the paint shader);
// every renderer that shares the material sees the change. MeshRenderer::GetMaterial() gives a
// renderer its own copy (an instance) to change alone.
//
// Property names map to process-wide ids (Shader::PropertyToID); both forms are accepted.
// Reading a property that was never set gives 0 for a float and white for a colour ("_FillColor" has
// its own default), without an error, as the engine does.

#include "platform/core/Color.h"
#include "platform/render/Shader.h"
#include "platform/scene/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class Fields;

class Material final : public Object
{
public:
    static constexpr const char* DEFAULT_SHADER = "Standard";
    static constexpr Color DEFAULT_FILL_COLOR{1.0f, 0.78f, 0.18f, 1.0f};

    Material();
    explicit Material(std::string shaderName);
    // A built-in shader (null: the default shader).
    explicit Material(const Shader* shader);
    ~Material() override;

    // A copy of `source` with its own properties, named "<name> (Instance)".
    static std::unique_ptr<Material> InstanceOf(const Material& source);
    // Copies shader, colour, properties and queue from another material.
    void CopyPropertiesFrom(const Material& source);

    // A grey LIT material for renderers whose material slot is empty. Process-wide.
    static Material* Default();

    void Reflect(Fields& fields);

    const std::string& ShaderName() const { return m_shaderName; }
    void SetShaderName(std::string name);
    ShaderKind Kind() const { return m_kind; }
    // The queue set on the material, or else the shader's.
    int32_t RenderQueue() const;
    void SetRenderQueue(int32_t queue) { m_renderQueue = queue; } // -1: the shader's
    bool IsTransparent() const { return RenderQueue() >= Shader::QUEUE_FIRST_TRANSPARENT; }

    // The main colour ("_Color").
    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }

    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    void SetFloat(int32_t id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    float GetFloat(int32_t id) const;
    void SetColor(std::string_view name, const Color& value) { SetColor(Shader::PropertyToID(name), value); }
    void SetColor(int32_t id, const Color& value);
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    Color GetColor(int32_t id) const;
    // True for the main colour, the shader's own properties and any property set on it.
    bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }
    bool HasProperty(int32_t id) const;

    struct FloatProperty
    {
        int32_t id;
        float value;
    };
    struct ColorProperty
    {
        int32_t id;
        Color value;
    };
    const std::vector<FloatProperty>& Floats() const { return m_floats; }
    const std::vector<ColorProperty>& Colors() const { return m_colors; }

private:
    bool IsMainColor(int32_t id) const;
    bool IsShaderProperty(int32_t id) const;

    std::string m_shaderName;
    ShaderKind m_kind = ShaderKind::LIT;
    int32_t m_renderQueue = -1;
    Color m_color = Color::WHITE;
    std::vector<FloatProperty> m_floats;
    std::vector<ColorProperty> m_colors;
};

} // namespace Engine
