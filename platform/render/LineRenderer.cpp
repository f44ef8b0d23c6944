/*
 * Turns a list of points into camera-facing triangles and keeps the line registered with the
 * render system while it is enabled. AppendRibbon measures the whole line first, then walks it
 * again, using the distance covered so far to pick width and colour at each point. WorldPoint
 * supplies positions for both passes, so the fractions are measured in world space even when the
 * points are local. Widths are cleaned when set, when loaded and again when evaluated.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/Mathf.h"
#include "platform/core/Vec3.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/CurveField.h"
#include "platform/scene/Transform.h"

#include <cmath>

namespace Engine
{

namespace
{

// NaN and infinity collapse to 0 along with negatives, so a bad width makes the line vanish
// instead of spreading broken vertices.
float FiniteWidth(float width)
{
    return std::isfinite(width) ? Mathf::Max(width, 0.0f) : 0.0f;
}
} // namespace

void LineRenderer::Reflect(Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_positions", m_positions);
    fields.Field("m_useWorldSpace", m_useWorldSpace);
    fields.Field("m_loop", m_loop);
    fields.Field("m_startWidth", m_startWidth);
    fields.Field("m_endWidth", m_endWidth);
    fields.Field("m_widthMultiplier", m_widthMultiplier);
    fields.Field("m_startColor", m_startColor);
    fields.Field("m_endColor", m_endColor);
    fields.Field("m_material", m_material);

    ReflectCurve(fields, "m_widthCurve", m_widthCurve, "LineRenderer.m_widthCurve");
    if (fields.IsReading())
    {
        // Only the two end widths are cleaned after loading; the multiplier and the curve are
        // covered by the check on the result in WidthAt.
        m_startWidth = FiniteWidth(m_startWidth);
        m_endWidth = FiniteWidth(m_endWidth);
    }
}

Vector3 LineRenderer::GetPosition(size_t index) const
{
    return index < m_positions.size() ? m_positions[index] : Vector3(0.0f);
}

void LineRenderer::SetPosition(size_t index, const Vector3& position)
{
    if (index < m_positions.size())
        m_positions[index] = position;
}

void LineRenderer::SetPositions(std::span<const Vector3> positions)
{
    m_positions.assign(positions.begin(), positions.end());
}

void LineRenderer::SetStartWidth(float width)
{
    m_startWidth = FiniteWidth(width);
    // A curve with keys takes precedence in WidthAt, so it is dropped here or the new width would
    // have no effect.
    m_widthCurve = AnimationCurve();
}

void LineRenderer::SetEndWidth(float width)
{
    m_endWidth = FiniteWidth(width);
    m_widthCurve = AnimationCurve();
}

float LineRenderer::WidthAt(float fraction) const
{
    const float base = m_widthCurve.Length() > 0 ? m_widthCurve.Evaluate(fraction)
                                                 : Mathf::Lerp(m_startWidth, m_endWidth, fraction);
    // The product is checked, not its factors: width 0.2 with multiplier -1 gives 0.
    return FiniteWidth(base * m_widthMultiplier);
}

void LineRenderer::SetSharedMaterial(Material* material)
{
    // The path is cleared so that the reference names the new material by id alone; null leaves
    // both empty.
    m_material.path.clear();
    m_material.id = material ? material->GetObjectId() : ObjectId{};
}

const Material* LineRenderer::DrawnMaterial() const
{
    if (const Material* material = m_material.Get())
        return material;
    // Built on the first call that finds no assigned material, then shared by all such lines.
    static Material* s_unlit = []
    {
        auto* material = new Material(std::string("Unlit/Color")); // process-wide, never destroyed
        material->SetName("Default-Line");
        return material;
    }();
    return s_unlit;
}

Vector3 LineRenderer::WorldPoint(size_t index) const
{
    // The index wraps, so in a loop of 4 points index 4 is point 0 again. The list must not be
    // empty, which AppendRibbon ensures by returning early.
    const Vector3& p = m_positions[index % m_positions.size()];
    return m_useWorldSpace ? p : GetTransform()->TransformPoint(p);
}

void LineRenderer::AppendRibbon(const Vector3& eye, const Vector3& viewDirection, bool orthographic,
                                std::vector<ColoredVertex>& out) const
{
    const size_t count = m_positions.size();
    if (count < 2)
        return;
    const size_t points = m_loop ? count + 1 : count; // a loop ends where it began

    float total = 0.0f;
    for (size_t i = 1; i < points; ++i)
        total += glm::length(WorldPoint(i) - WorldPoint(i - 1));

    // The ribbon's edge pair at point i: two vertices across the line, facing the eye.
    auto edge = [&](size_t i, float travelled, Vector3& left, Vector3& right, Color& color)
    {
        const Vector3 p = WorldPoint(i);
        // The tangent runs from the previous point to the next, which bends the ribbon evenly at
        // corners. Open ends use their single neighbour. In a loop of 4, points 0 and 4 both use
        // neighbours 3 and 1, so the seam's two edges line up.
        const size_t before = i > 0 ? i - 1 : (m_loop ? count - 1 : 0);
        const size_t after = i + 1 < points ? i + 1 : (m_loop ? 1 : i);
        Vector3 tangent = Vec3::Normalize(WorldPoint(after) - WorldPoint(before));
        // Orthographic view rays are parallel, so one direction serves every point.
        const Vector3 toEye = orthographic ? -viewDirection : eye - p;
        Vector3 side = Vec3::Normalize(glm::cross(tangent, toEye));
        // The cross product vanishes when the line points straight at the eye or neighbouring
        // points coincide; any perpendicular keeps the ribbon's width.
        if (side == Vector3(0.0f))
            side = Vec3::AnyPerpendicular(tangent == Vector3(0.0f) ? Vec3::UP : tangent);
        const float fraction = total > 0.0f ? travelled / total : 0.0f;
        const Vector3 half = side * (WidthAt(fraction) * 0.5f);
        left = p - half;
        right = p + half;
        color = Color::Lerp(m_startColor, m_endColor, fraction);
    };

    Vector3 left0, right0, left1, right1;
    Color color0, color1;
    float travelled = 0.0f;
    edge(0, 0.0f, left0, right0, color0);
    for (size_t i = 1; i < points; ++i)
    {
        travelled += glm::length(WorldPoint(i) - WorldPoint(i - 1));
        edge(i, travelled, left1, right1, color1);
        // Each segment is two triangles, six vertices: 4 points add 18 vertices when open and 24
        // when looped.
        out.insert(out.end(), {ColoredVertex{left0, color0}, ColoredVertex{right0, color0},
                               ColoredVertex{right1, color1}, ColoredVertex{left0, color0},
                               ColoredVertex{right1, color1}, ColoredVertex{left1, color1}});
        // The far edge becomes the next segment's near edge, so neighbours share exact corners and
        // leave no gaps.
        left0 = left1;
        right0 = right1;
        color0 = color1;
    }
}

void LineRenderer::OnEnable()
{
    RenderSystem::Get().AddLineRenderer(this);
}

void LineRenderer::OnDisable()
{
    RenderSystem::Get().RemoveLineRenderer(this);
}

} // namespace Engine
