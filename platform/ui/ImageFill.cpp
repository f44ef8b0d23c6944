/*
 * Works out which part of the unit square shows, as one polygon, and turns it into triangles.
 * Build picks the shape: the whole square, a strip from Linear, or a sector from Radial, whose
 * straight edges end where ExitPoint meets the border. Emit alone uses the real rectangle and
 * texture area, so the fill maths does not depend on size or proportions.
 */
#include "platform/ui/ImageFill.h"

#include "platform/core/Mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine
{

namespace
{
constexpr float ANGLE_EPSILON = 1e-3f;     // degrees: a corner this close to an end is that end
constexpr float DIRECTION_EPSILON = 1e-6f; // direction components this small are zero

// Clockwise from the lower left, so Radial can turn its start angle by 90 degrees per index.
constexpr Vector2 SQUARE_CORNERS[4] = {Vector2(0.0f, 0.0f), Vector2(0.0f, 1.0f), Vector2(1.0f, 1.0f),
                                       Vector2(1.0f, 0.0f)};
constexpr Vector2 EDGE_MIDPOINTS[4] = {Vector2(0.5f, 0.0f), Vector2(0.0f, 0.5f), Vector2(0.5f, 1.0f),
                                       Vector2(1.0f, 0.5f)};

int OriginIndex(FillOrigin origin)
{
    // The mask keeps the index within 0..3, the range of the four-entry tables.
    return static_cast<int>(origin) & 3;
}
} // namespace

void ImageFill::Build(const Rect& rect, const Rect& uv, const ImageFillSettings& settings,
                      std::vector<UiVertex>& out)
{
    Polygon polygon;
    if (settings.type != ImageType::FILLED)
    {
        for (const Vector2& corner : SQUARE_CORNERS)
            polygon.Add(corner);
    }
    else if (!(settings.amount > 0.0f))
    {
        return; // nothing shows (NaN included)
    }
    else if (settings.method == FillMethod::HORIZONTAL || settings.method == FillMethod::VERTICAL)
    {
        Linear(settings, polygon);
    }
    else
    {
        Radial(settings, polygon);
    }
    Emit(polygon, rect, uv, out);
}

void ImageFill::Linear(const ImageFillSettings& settings, Polygon& polygon)
{
    const float amount = std::min(settings.amount, 1.0f);
    const int axis = settings.method == FillMethod::HORIZONTAL ? 0 : 1;
    // Only the low bit counts for strips. With origin 1 and amount 0.25, a horizontal strip runs
    // from x 0.75 to 1.
    const bool fromFarSide = (OriginIndex(settings.origin) & 1) != 0; // right, or top
    Vector2 min(0.0f), max(1.0f);
    if (fromFarSide)
        min[axis] = 1.0f - amount;
    else
        max[axis] = amount;
    polygon.Add(Vector2(min.x, min.y));
    polygon.Add(Vector2(min.x, max.y));
    polygon.Add(Vector2(max.x, max.y));
    polygon.Add(Vector2(max.x, min.y));
}

void ImageFill::Radial(const ImageFillSettings& settings, Polygon& polygon)
{
    const int k = OriginIndex(settings.origin);
    Vector2 centre;
    float total;
    float clockwiseStart; // the direction a clockwise fill starts from, in degrees
    switch (settings.method)
    {
    case FillMethod::RADIAL_90:
        centre = SQUARE_CORNERS[k];
        total = 90.0f;
        // From the lower-left corner (k = 0) a clockwise fill starts upwards at 90 degrees and
        // ends rightwards at 0; each next corner turns that by -90.
        clockwiseStart = 90.0f - 90.0f * static_cast<float>(k);
        break;
    case FillMethod::RADIAL_180:
        centre = EDGE_MIDPOINTS[k];
        total = 180.0f;
        clockwiseStart = 180.0f - 90.0f * static_cast<float>(k);
        break;
    default:
        centre = Vector2(0.5f);
        total = 360.0f;
        clockwiseStart = 270.0f + 90.0f * static_cast<float>(k); // towards the origin side
        break;
    }
    // A counter-clockwise fill covers the same range from its other end (a full turn has no
    // other end).
    const float sign = settings.clockwise ? -1.0f : 1.0f;
    const float start = settings.clockwise || total == 360.0f ? clockwiseStart : clockwiseStart - total;
    const float sweep = total * std::min(settings.amount, 1.0f);

    polygon.Add(centre);
    polygon.Add(ExitPoint(centre, start));

    // The square's corners passed on the way, in sweep order.
    float passedAt[4];
    Vector2 passed[4];
    int passedCount = 0;
    for (const Vector2& corner : SQUARE_CORNERS)
    {
        const Vector2 v = corner - centre;
        if (std::abs(v.x) < DIRECTION_EPSILON && std::abs(v.y) < DIRECTION_EPSILON)
            continue; // the centre itself (RADIAL_90)
        // Degrees travelled from the start in the fill direction. For a clockwise RADIAL_90 fill
        // from origin 0, start is 90 and the corner (1, 1) lies at 45, so along = (45 - 90) * -1 =
        // 45.
        float along = std::fmod((std::atan2(v.y, v.x) * Mathf::RAD2DEG - start) * sign, 360.0f);
        if (along < 0.0f)
            along += 360.0f;
        // Corners at either end are left out because ExitPoint supplies those points. At amount
        // 0.5 in the same example the sweep is 45, so (1, 1) comes from the last ExitPoint alone.
        if (along <= ANGLE_EPSILON || along >= sweep - ANGLE_EPSILON)
            continue;
        // Insertion sort by angle; a fan over unsorted corners would overlap itself.
        int i = passedCount++;
        for (; i > 0 && passedAt[i - 1] > along; --i)
        {
            passedAt[i] = passedAt[i - 1];
            passed[i] = passed[i - 1];
        }
        passedAt[i] = along;
        passed[i] = corner;
    }
    for (int i = 0; i < passedCount; ++i)
        polygon.Add(passed[i]);
    // At most seven points in all (centre, two ends, four corners), within Polygon::CAPACITY.
    polygon.Add(ExitPoint(centre, start + sign * sweep));
}

Vector2 ImageFill::ExitPoint(const Vector2& centre, float angleDegrees)
{
    const float radians = angleDegrees * Mathf::DEG2RAD;
    Vector2 direction(std::cos(radians), std::sin(radians));
    float t = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 2; ++axis)
    {
        // The float cosine of 90 degrees is tiny but not zero. From a centre at x = 0, a tiny
        // negative x would give t = 0 and collapse the edge onto the centre.
        if (std::abs(direction[axis]) < DIRECTION_EPSILON)
            direction[axis] = 0.0f;
        else if (direction[axis] > 0.0f)
            t = std::min(t, (1.0f - centre[axis]) / direction[axis]);
        else
            t = std::min(t, -centre[axis] / direction[axis]);
    }
    const Vector2 exit = centre + direction * t;
    return Vector2(Mathf::Clamp01(exit.x), Mathf::Clamp01(exit.y));
}

void ImageFill::Emit(const Polygon& polygon, const Rect& rect, const Rect& uv, std::vector<UiVertex>& out)
{
    auto vertex = [&](const Vector2& n)
    {
        return UiVertex{Vector2(rect.x + n.x * rect.width, rect.y + n.y * rect.height),
                        Vector2(uv.x + n.x * uv.width, uv.y + n.y * uv.height)};
    };
    // A fan of n points gives n - 2 triangles, all sharing point 0.
    for (int i = 1; i + 1 < polygon.count; ++i)
    {
        out.push_back(vertex(polygon.points[0]));
        out.push_back(vertex(polygon.points[i]));
        out.push_back(vertex(polygon.points[i + 1]));
    }
}

} // namespace Engine
