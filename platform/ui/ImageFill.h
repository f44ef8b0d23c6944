#pragma once
// The geometry of an image: triangles covering the part of its rectangle that shows. SIMPLE
// shows all of it. FILLED shows `amount` (0..1) of it:
//   HORIZONTAL / VERTICAL: a strip from the origin side;
//   RADIAL_90: a sector around the origin corner, RADIAL_180 around the middle of the origin
//   edge, RADIAL_360 around the centre starting towards the origin side.
// Radial fills grow clockwise (or counter-clockwise) and are measured in the rectangle's
// normalised space, so half of a RADIAL_360 fill always ends at the middle of the far side,
// whatever the rectangle's proportions. Texture coordinates map the rectangle onto `uv`.
//
// Pure maths: no texture, no renderer. Triangles are appended three vertices each.

#include "platform/render/Rect.h"
#include "platform/ui/UiTypes.h"
#include "platform/ui/UiVertex.h"

#include <vector>

namespace Engine
{

struct ImageFillSettings
{
    ImageType type = ImageType::SIMPLE;
    FillMethod method = FillMethod::RADIAL_360;
    FillOrigin origin = FillOrigin::ORIGIN_0;
    float amount = 1.0f;
    bool clockwise = true;
};

class ImageFill
{
public:
    static void Build(const Rect& rect, const Rect& uv, const ImageFillSettings& settings,
                      std::vector<UiVertex>& out);

private:
    // A polygon in the unit square, star-shaped around its first point: drawn as a fan from it.
    struct Polygon
    {
        static constexpr int CAPACITY = 8;
        Vector2 points[CAPACITY];
        int count = 0;
        void Add(const Vector2& p) { points[count++] = p; }
    };

    static void Linear(const ImageFillSettings& settings, Polygon& polygon);
    static void Radial(const ImageFillSettings& settings, Polygon& polygon);
    static Vector2 ExitPoint(const Vector2& centre, float angleDegrees);
    static void Emit(const Polygon& polygon, const Rect& rect, const Rect& uv, std::vector<UiVertex>& out);
};

} // namespace Engine
