#pragma once
// What a camera sees through: a vertical field of view in degrees (perspective) or the half
// height of the view in world units (orthographic), and the clip planes. Virtual cameras carry
// one; the brain blends them and hands the result to the real camera.

#include <string_view>

namespace Engine
{

class Fields;

struct CameraLens
{
    static constexpr float MIN_FIELD_OF_VIEW = 1.0f;
    static constexpr float MAX_FIELD_OF_VIEW = 179.0f;
    static constexpr float MIN_ORTHOGRAPHIC_SIZE = 1e-4f;
    static constexpr float MIN_NEAR_CLIP = 1e-4f;

    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool orthographic = false;

    void Reflect(Fields& fields);

    // The lens limited to values a projection can use: field of view in [1, 179], a positive
    // size and near plane, a far plane beyond the near one. Non-finite numbers take the
    // defaults.
    CameraLens Sanitized() const;

    // Numbers interpolated by t in [0, 1]; the projection kind switches at the half-way point.
    static CameraLens Lerp(const CameraLens& from, const CameraLens& to, float t);

    bool operator==(const CameraLens&) const = default;
};

} // namespace Engine
