/*
 * Collects debug lines as pairs of coloured vertices in one static list that is emptied by
 * EndFrame. Wire shapes are split into DrawLine calls, which apply the current matrix, and
 * AddWorldLine stamps the current colour. Both are therefore fixed at the call, and changing them
 * later leaves earlier lines as they were.
 */
#include "platform/render/Gizmos.h"

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/render/RenderSystem.h"

#include <cmath>

namespace Engine
{

void Gizmos::SetEnabled(bool enabled)
{
    s_enabled = enabled;
    if (enabled)
        RenderSystem::Get().EnsureRegistered(); // someone must drop the lines every frame
    else
        s_lines.clear();
}

void Gizmos::AddWorldLine(const Vector3& from, const Vector3& to)
{
    // The list holds two vertices for each line, hence the doubled limit. s_warned stays set until
    // EndFrame, so the overflow is logged once.
    if (s_lines.size() >= MAX_LINES * 2)
    {
        if (!s_warned)
            Log::Warning("Gizmos: more than " + std::to_string(MAX_LINES) +
                         " lines in a frame; the rest are dropped");
        s_warned = true;
        return;
    }
    s_lines.push_back(ColoredVertex{from, s_color});
    s_lines.push_back(ColoredVertex{to, s_color});
}

void Gizmos::DrawLine(const Vector3& from, const Vector3& to)
{
    if (!s_enabled)
        return;
    AddWorldLine(Vector3(s_matrix * Vector4(from, 1.0f)), Vector3(s_matrix * Vector4(to, 1.0f)));
}

void Gizmos::DrawWireCube(const Vector3& center, const Vector3& size)
{
    if (!s_enabled)
        return;
    const Vector3 h = size * 0.5f;
    Vector3 corners[8];
    // Bits 0, 1 and 2 of i pick the sign of x, y and z: corner 5 (binary 101) is +x, -y, +z. The
    // edge loop below goes only from a clear bit to a set one, so no edge is drawn twice.
    for (int i = 0; i < 8; ++i)
        corners[i] = center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    // The 12 edges join corners that differ in one bit.
    for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4})
            if (!(i & bit))
                DrawLine(corners[i], corners[i | bit]);
}

void Gizmos::DrawWireSphere(const Vector3& center, float radius)
{
    if (!s_enabled)
        return;
    for (int axis = 0; axis < 3; ++axis)
    {
        Vector3 previous;
        // The end is inclusive: 24 segments need 25 points, the last one back at the full turn to
        // close the circle. The first point only seeds `previous`.
        for (int s = 0; s <= CIRCLE_SEGMENTS; ++s)
        {
            const float angle = 2.0f * Mathf::PI * static_cast<float>(s) / CIRCLE_SEGMENTS;
            const float a = std::cos(angle) * radius, b = std::sin(angle) * radius;
            const Vector3 offset =
                axis == 0 ? Vector3(0.0f, a, b) : (axis == 1 ? Vector3(a, 0.0f, b) : Vector3(a, b, 0.0f));
            const Vector3 point = center + offset;
            if (s > 0)
                DrawLine(previous, point);
            previous = point;
        }
    }
}

void Gizmos::EndFrame()
{
    s_lines.clear();
    s_warned = false;
}

void Gizmos::ResetState()
{
    s_enabled = false;
    s_color = Color::WHITE;
    s_matrix = Matrix4x4(1.0f);
    EndFrame();
}

} // namespace Engine
