/*
 * Loads, limits and blends lens settings. Fields may hold any number; Sanitized returns a limited
 * copy and leaves the original as it was. Lerp does not limit the lens values themselves, so it
 * relies on its inputs being usable.
 */
#include "platform/camera/CameraLens.h"

#include "platform/core/Mathf.h"
#include "platform/scene/Fields.h"

#include <cmath>

namespace Engine
{
namespace
{
float FiniteOr(float value, float fallback)
{
    // Infinity is replaced too, not limited: an infinite field of view becomes 60, not 179.
    return std::isfinite(value) ? value : fallback;
}

// Below this, a far plane would give a degenerate depth range.
constexpr float MIN_CLIP_DEPTH = 1e-3f;
} // namespace

void CameraLens::Reflect(Fields& fields)
{
    fields.Field("fieldOfView", fieldOfView);
    fields.Field("orthographicSize", orthographicSize);
    fields.Field("nearClip", nearClip);
    fields.Field("farClip", farClip);
    fields.Field("orthographic", orthographic);
}

CameraLens CameraLens::Sanitized() const
{
    const CameraLens defaults;
    CameraLens lens = *this;
    lens.fieldOfView =
        Mathf::Clamp(FiniteOr(fieldOfView, defaults.fieldOfView), MIN_FIELD_OF_VIEW, MAX_FIELD_OF_VIEW);
    lens.orthographicSize =
        Mathf::Max(FiniteOr(orthographicSize, defaults.orthographicSize), MIN_ORTHOGRAPHIC_SIZE);
    lens.nearClip = Mathf::Max(FiniteOr(nearClip, defaults.nearClip), MIN_NEAR_CLIP);
    // The far plane comes last because its lower bound needs the limited near plane: near 5 with
    // far 2 gives a far plane of 5.001.
    lens.farClip = Mathf::Max(FiniteOr(farClip, defaults.farClip), lens.nearClip + MIN_CLIP_DEPTH);
    return lens;
}

CameraLens CameraLens::Lerp(const CameraLens& from, const CameraLens& to, float t)
{
    float w = Mathf::Clamp01(t);
    CameraLens lens;
    lens.fieldOfView = Mathf::LerpUnclamped(from.fieldOfView, to.fieldOfView, w);
    lens.orthographicSize = Mathf::LerpUnclamped(from.orthographicSize, to.orthographicSize, w);
    lens.nearClip = Mathf::LerpUnclamped(from.nearClip, to.nearClip, w);
    lens.farClip = Mathf::LerpUnclamped(from.farClip, to.farClip, w);
    // A projection kind has no in-between value; at exactly 0.5 the incoming one is already used.
    lens.orthographic = w < 0.5f ? from.orthographic : to.orthographic;
    return lens;
}

} // namespace Engine
