/*
 * Gathers transformed triangles and passes them to the renderer in drawing order. Calls belong
 * between Begin and End; outside that pair there is no renderer and additions are ignored.
 */
#include "platform/ui/UiBatch.h"

#include "platform/render/Renderer.h"

namespace Engine
{

void UiBatch::Begin(Renderer& renderer)
{
    m_renderer = &renderer;
    m_vertices.clear();
    m_texture = nullptr;
}

void UiBatch::AddTriangles(std::span<const UiVertex> local, const Matrix4x4& localToScreen,
                           const Color& color, const Texture2D* texture)
{
    if (local.empty() || !m_renderer)
        return;
    if (texture != m_texture)
    {
        // Must run before the texture is replaced, because the pending vertices belong to the old
        // one. Textures A, A, B, A make three draws.
        Flush();
        m_texture = texture;
    }
    for (const UiVertex& v : local)
    {
        const Vector4 screen = localToScreen * Vector4(v.position.x, v.position.y, 0.0f, 1.0f);
        m_vertices.push_back(Vertex2D{Vector2(screen.x, screen.y), v.uv, color});
    }
}

void UiBatch::AddText(std::string_view utf8, Vector2 screenTopLeft, float pixelSize, const Color& color)
{
    if (!m_renderer || utf8.empty())
        return;
    Flush(); // keeps the drawing order: what came before the text stays below it
    m_renderer->DrawText(utf8, screenTopLeft, pixelSize, color);
}

void UiBatch::End()
{
    Flush();
    m_renderer = nullptr;
}

void UiBatch::Flush()
{
    if (!m_vertices.empty() && m_renderer)
        m_renderer->DrawTriangles2D(m_vertices, m_texture);
    // Emptied even when nothing was drawn, so no vertices carry over into the next run.
    m_vertices.clear();
}

} // namespace Engine
