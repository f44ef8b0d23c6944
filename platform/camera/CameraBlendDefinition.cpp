/*
 * Turns the time elapsed in a blend into the incoming camera's weight. Weight asks IsCut first, so
 * it only divides by a positive, finite duration.
 */
#include "platform/camera/CameraBlendDefinition.h"

#include "platform/core/Mathf.h"

#include <cmath>

namespace Engine
{

void CameraBlendDefinition::Reflect(Fields& fields)
{
    fields.Field("style", style);
    fields.Field("time", time);
}

bool CameraBlendDefinition::IsCut() const
{
    // A non-finite duration would never finish: treat it as a cut as well.
    return style == CameraBlendStyle::CUT || !(time > 0.0f) || !std::isfinite(time);
}

float CameraBlendDefinition::Weight(float elapsed) const
{
    if (IsCut())
        return 1.0f;
    float t = Mathf::Clamp01(elapsed / time);
    // Smoothstep, flat at both ends: t = 0.25 gives 0.0625 × 2.5 = 0.15625.
    if (style == CameraBlendStyle::EASE_IN_OUT)
        return t * t * (3.0f - 2.0f * t);
    return t;
}

void CameraCustomBlend::Reflect(Fields& fields)
{
    fields.Field("from", from);
    fields.Field("to", to);
    fields.Field("blend", blend);
}

} // namespace Engine
