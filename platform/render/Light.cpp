/*
 * Keeps a light's values in range whether they come from game code or from loaded fields, and
 * lists the light with the render system while it is enabled.
 */
#include "platform/render/Light.h"

#include "platform/core/Mathf.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Fields.h"

#include <cmath>

namespace Engine
{

void Light::Reflect(Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_type", m_type);
    fields.Field("m_color", m_color);
    fields.Field("m_intensity", m_intensity);
    fields.Field("m_shadows", m_shadows);
    fields.Field("m_shadowStrength", m_shadowStrength);
    if (fields.IsReading())
    {
        // Loaded values skip the setters, so they are passed through them here: a stored strength
        // of 1.4 becomes 1.
        SetIntensity(m_intensity);
        SetShadowStrength(m_shadowStrength);
    }
}

void Light::SetIntensity(float intensity)
{
    // NaN and infinity give 1, not 0; -2 gives 0.
    m_intensity = std::isfinite(intensity) ? Mathf::Max(intensity, 0.0f) : 1.0f;
}

void Light::SetShadowStrength(float strength)
{
    m_shadowStrength = std::isfinite(strength) ? Mathf::Clamp01(strength) : 1.0f;
}

void Light::OnEnable()
{
    RenderSystem::Get().AddLight(this);
}

void Light::OnDisable()
{
    RenderSystem::Get().RemoveLight(this);
}

} // namespace Engine
