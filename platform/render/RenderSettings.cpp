/*
 * Names the lighting record's fields for authored data and installs a record as the current one.
 * Reflect does not check values; Set does, on the stored copy.
 */
#include "platform/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

void RenderSettingsRecord::Reflect(Fields& fields)
{
    fields.Field("m_ambientLight", ambientLight);
    fields.Field("m_fog", fog);
    fields.Field("m_fogMode", fogMode);
    fields.Field("m_fogColor", fogColor);
    fields.Field("m_fogDensity", fogDensity);
    fields.Field("m_linearFogStart", fogStartDistance);
    fields.Field("m_linearFogEnd", fogEndDistance);
    fields.Field("m_shadowDistance", shadowDistance);
}

void RenderSettings::Set(const RenderSettingsRecord& settings)
{
    s_current = settings;
    // Values a shader can use: no negative density or distance, an end beyond the start.
    auto finiteOr = [](float value, float fallback) { return std::isfinite(value) ? value : fallback; };
    const RenderSettingsRecord defaults;
    // The finite test comes first because std::max would let a NaN through: a NaN density becomes
    // 0.01, a negative one 0.
    s_current.fogDensity = std::max(finiteOr(s_current.fogDensity, defaults.fogDensity), 0.0f);
    s_current.fogStartDistance =
        std::max(finiteOr(s_current.fogStartDistance, defaults.fogStartDistance), 0.0f);
    // Needs the start already corrected: with start 50 and end 20 the end becomes 50.001.
    s_current.fogEndDistance = std::max(finiteOr(s_current.fogEndDistance, defaults.fogEndDistance),
                                        s_current.fogStartDistance + 1e-3f);
    s_current.shadowDistance = std::max(finiteOr(s_current.shadowDistance, defaults.shadowDistance), 0.0f);
}

} // namespace Engine
