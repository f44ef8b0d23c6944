/*
 * Stores a material's shader choice and property values, and answers lookups with defaults for
 * what was never set. Name-based access is turned into ids, and the main colour is held apart from
 * the float and colour lists, which keep one entry per id. Saving turns ids back into names;
 * loading replays the records through the same setters game code uses, so the same rules apply to
 * both. The shader kind is cached whenever the shader name changes and decides which properties
 * count as the shader's own.
 */
#include "platform/render/Material.h"

#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"

#include <unordered_set>

namespace Engine
{

namespace
{
struct PropertyIds
{
    int32_t color = Shader::PropertyToID(ShaderProperties::COLOR);
    int32_t baseColor = Shader::PropertyToID(ShaderProperties::BASE_COLOR);
    int32_t fillAmount = Shader::PropertyToID(ShaderProperties::FILL_AMOUNT);
    int32_t fillColor = Shader::PropertyToID(ShaderProperties::FILL_COLOR);
    int32_t zBias = Shader::PropertyToID(ShaderProperties::Z_BIAS);
};

// The ids are looked up once, on first use, so later comparisons are between plain integers.
const PropertyIds& Ids()
{
    static const PropertyIds s_ids;
    return s_ids;
}

// Properties as authored: a name and a value.
struct FloatRecord
{
    std::string name;
    float value = 0.0f;
    void Reflect(Fields& fields)
    {
        fields.Field("name", name);
        fields.Field("value", value);
    }
};
struct ColorRecord
{
    std::string name;
    Color value;
    void Reflect(Fields& fields)
    {
        fields.Field("name", name);
        fields.Field("value", value);
    }
};

void WarnUnknownShaderOnce(const std::string& name)
{
    // Once per name until the world is reset.
    static std::unordered_set<std::string> s_warned;
    // The static initialiser registers the hook a single time; the comma operator makes the result
    // true whatever AddResetHook returns.
    static const bool s_hooked = (World::Get().AddResetHook([] { s_warned.clear(); }), true);
    (void)s_hooked;
    // Find is tested first, so only unknown names enter the set; insert reports true just for a
    // name that was not there yet.
    if (!Shader::Find(name) && s_warned.insert(name).second)
        Log::Warning("Material: shader '" + name + "' is not built in; it renders as the lit shader");
}
} // namespace

Material::Material() : Material(std::string(DEFAULT_SHADER)) {}

Material::Material(std::string shaderName)
{
    SetName("Material");
    SetShaderName(std::move(shaderName));
}

Material::Material(const Shader* shader) : Material(shader ? shader->Name() : std::string(DEFAULT_SHADER)) {}

Material::~Material() = default;

std::unique_ptr<Material> Material::InstanceOf(const Material& source)
{
    // The name is set last and separately, because CopyPropertiesFrom leaves the target's name
    // alone.
    auto copy = std::make_unique<Material>(source.m_shaderName);
    copy->CopyPropertiesFrom(source);
    copy->SetName(source.Name() + " (Instance)");
    return copy;
}

void Material::CopyPropertiesFrom(const Material& source)
{
    m_shaderName = source.m_shaderName;
    // The kind is copied along with the name, not worked out again, so the two stay in step
    // without another lookup or warning.
    m_kind = source.m_kind;
    m_renderQueue = source.m_renderQueue;
    m_color = source.m_color;
    m_floats = source.m_floats;
    m_colors = source.m_colors;
}

Material* Material::Default()
{
    // Everyone gets the same object, so a property changed on it shows wherever the default is
    // used.
    static Material* s_default = []
    {
        auto* material = new Material(); // process-wide, never destroyed
        material->SetName("Default-Material");
        material->SetColor(Color(0.75f, 0.75f, 0.75f, 1.0f));
        return material;
    }();
    return s_default;
}

void Material::Reflect(Fields& fields)
{
    // Ids are handed out at run time, so records carry names. When reading, the two lists start
    // empty and the material's old properties are replaced below.
    std::string shader = m_shaderName;
    std::vector<FloatRecord> floats;
    std::vector<ColorRecord> colors;
    if (!fields.IsReading())
    {
        for (const FloatProperty& p : m_floats)
            floats.push_back(FloatRecord{Shader::PropertyName(p.id), p.value});
        for (const ColorProperty& p : m_colors)
            colors.push_back(ColorRecord{Shader::PropertyName(p.id), p.value});
    }
    fields.Field("m_shader", shader);
    fields.Field("m_color", m_color);
    fields.Field("m_renderQueue", m_renderQueue);
    fields.Field("m_floats", floats);
    fields.Field("m_colors", colors);
    if (!fields.IsReading())
        return;
    SetShaderName(shader);
    m_floats.clear();
    m_colors.clear();
    // Going through the setters merges duplicates: records of 1 and then 2 for one name leave 2. A
    // colour record that names a main colour overwrites the m_color read above.
    for (const FloatRecord& p : floats)
        SetFloat(p.name, p.value);
    for (const ColorRecord& p : colors)
        SetColor(p.name, p.value);
}

void Material::SetShaderName(std::string name)
{
    if (name.empty())
        name = DEFAULT_SHADER;
    WarnUnknownShaderOnce(name);
    // The kind must be taken before the name is moved away.
    m_kind = Shader::KindOf(name);
    m_shaderName = std::move(name);
}

int32_t Material::RenderQueue() const
{
    // Any value from 0 up counts as set on the material; a negative one defers to the shader, and
    // an unknown shader uses the geometry queue.
    if (m_renderQueue >= 0)
        return m_renderQueue;
    const Shader* shader = Shader::Find(m_shaderName);
    return shader ? shader->RenderQueue() : Shader::QUEUE_GEOMETRY;
}

// Two property ids lead to the same stored colour, so a value written through one is read back
// through the other.
bool Material::IsMainColor(int32_t id) const
{
    return id == Ids().color || id == Ids().baseColor;
}

bool Material::IsShaderProperty(int32_t id) const
{
    if (IsMainColor(id))
        return true;
    if (m_kind == ShaderKind::PAINT)
        return id == Ids().fillAmount || id == Ids().fillColor;
    if (m_kind == ShaderKind::UNLIT_TRANSPARENT)
        return id == Ids().zBias;
    return false;
}

void Material::SetFloat(int32_t id, float value)
{
    // Ids start above 0; anything else is dropped silently, and HasProperty reports it as absent.
    if (id <= 0)
        return;
    for (FloatProperty& p : m_floats)
        if (p.id == id)
        {
            p.value = value;
            return;
        }
    m_floats.push_back(FloatProperty{id, value});
}

float Material::GetFloat(int32_t id) const
{
    for (const FloatProperty& p : m_floats)
        if (p.id == id)
            return p.value;
    return 0.0f;
}

void Material::SetColor(int32_t id, const Color& value)
{
    if (id <= 0)
        return;
    // Main colours never enter m_colors, so GetColor and GetColor(id) cannot disagree.
    if (IsMainColor(id))
    {
        m_color = value;
        return;
    }
    for (ColorProperty& p : m_colors)
        if (p.id == id)
        {
            p.value = value;
            return;
        }
    m_colors.push_back(ColorProperty{id, value});
}

Color Material::GetColor(int32_t id) const
{
    if (IsMainColor(id))
        return m_color;
    for (const ColorProperty& p : m_colors)
        if (p.id == id)
            return p.value;
    // The special default depends on the id alone, not on the shader kind.
    if (id == Ids().fillColor)
        return DEFAULT_FILL_COLOR;
    return Color::WHITE;
}

bool Material::HasProperty(int32_t id) const
{
    if (id <= 0)
        return false;
    // A shader's own property counts even before it is set, so this can be true while GetFloat
    // still returns 0.
    if (IsShaderProperty(id))
        return true;
    for (const FloatProperty& p : m_floats)
        if (p.id == id)
            return true;
    for (const ColorProperty& p : m_colors)
        if (p.id == id)
            return true;
    return false;
}

} // namespace Engine
