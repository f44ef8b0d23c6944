#pragma once
// A light. The renderer draws one sun: the brightest live directional light (its colour times
// intensity, shining along its Transform's forward axis), with shadows when the light asks for
// them. Point and spot lights are kept as data and not drawn.

#include "platform/core/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

#include <iterator>

namespace Engine
{

class RenderSystem;

enum class LightType : int32_t
{
    SPOT = 0,
    DIRECTIONAL = 1,
    POINT = 2,
};

enum class LightShadows : int32_t
{
    NONE = 0,
    HARD = 1,
    SOFT = 2,
};

template <> struct EnumNames<LightType>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {{"SPOT", 0}, {"DIRECTIONAL", 1}, {"POINT", 2}};
        return {ENTRIES, std::size(ENTRIES)};
    }
};

template <> struct EnumNames<LightShadows>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {{"NONE", 0}, {"HARD", 1}, {"SOFT", 2}};
        return {ENTRIES, std::size(ENTRIES)};
    }
};

class Light : public Behaviour
{
public:
    // A warm afternoon sun.
    static constexpr Color DEFAULT_COLOR{1.0f, 0.94f, 0.84f, 1.0f};

    void Reflect(Fields& fields) override;

    LightType Type() const { return m_type; }
    void SetType(LightType type) { m_type = type; }
    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    float Intensity() const { return m_intensity; }
    void SetIntensity(float intensity);
    LightShadows Shadows() const { return m_shadows; }
    void SetShadows(LightShadows shadows) { m_shadows = shadows; }
    // How dark shadows are: 0 none, 1 only ambient light left.
    float ShadowStrength() const { return m_shadowStrength; }
    void SetShadowStrength(float strength);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    size_t m_systemSlot = 0; // where the render system keeps it

    LightType m_type = LightType::DIRECTIONAL;
    Color m_color = DEFAULT_COLOR;
    float m_intensity = 1.0f;
    LightShadows m_shadows = LightShadows::SOFT;
    float m_shadowStrength = 0.75f;
};

} // namespace Engine
