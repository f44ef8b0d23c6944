/*
 * Backend-independent half of a renderer: it turns quads and text into triangle lists and hands
 * them to the backend's DrawTriangles2D, so a backend implements only that one primitive. Text is
 * measured and drawn through the same font, falling back to the shared default. Screenshots rely
 * on the backend's ReadPixels, and frame counts gather in m_stats until the frame ends.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Log.h"

namespace Engine
{

Renderer::~Renderer() = default;

bool Renderer::SaveScreenshotPng(const std::string& path)
{
    Image image;
    if (!ReadPixels(image))
    {
        Log::Error(std::string("cannot write the screenshot '") + path + "': the " + BackendName() +
                   " renderer has no pixels");
        return false;
    }
    std::string error;
    if (!image.SavePng(path, error))
    {
        Log::Error("screenshot: " + error);
        return false;
    }
    return true;
}

void Renderer::DrawQuad(const Rect& rect, const Color& color, const Texture2D* texture, const Rect& uv)
{
    DrawQuad({Vector2(rect.x, rect.y), Vector2(rect.x, rect.YMax()), Vector2(rect.XMax(), rect.YMax()),
              Vector2(rect.XMax(), rect.y)},
             color, texture, uv);
}

void Renderer::DrawQuad(const std::array<Vector2, 4>& corners, const Color& color, const Texture2D* texture,
                        const Rect& uv)
{
    const Vector2 uvs[4] = {Vector2(uv.x, uv.y), Vector2(uv.x, uv.YMax()), Vector2(uv.XMax(), uv.YMax()),
                            Vector2(uv.XMax(), uv.y)};
    // Two triangles, 0-1-2 and 0-2-3, share the lower-left to upper-right diagonal and wind the
    // same way. Corners in another order would fold the quad over itself.
    const std::array<Vertex2D, 6> vertices = {
        Vertex2D{corners[0], uvs[0], color}, Vertex2D{corners[1], uvs[1], color},
        Vertex2D{corners[2], uvs[2], color}, Vertex2D{corners[0], uvs[0], color},
        Vertex2D{corners[2], uvs[2], color}, Vertex2D{corners[3], uvs[3], color},
    };
    DrawTriangles2D(vertices, texture);
}

Vector2 Renderer::MeasureText(std::string_view utf8, float pixelSize) const
{
    return GetFont().Measure(utf8, pixelSize);
}

void Renderer::DrawText(std::string_view utf8, Vector2 topLeft, float pixelSize, const Color& color)
{
    Font& font = GetFont();
    const Texture2D* atlas = font.Atlas();
    if (!atlas)
        return;
    // Both buffers are members, so their capacity is reused between calls.
    m_glyphs.clear();
    font.LayoutGlyphs(utf8, topLeft, pixelSize, m_glyphs);
    m_textVertices.clear();
    for (const Font::GlyphQuad& g : m_glyphs)
    {
        const Vertex2D bl{g.min, g.uvMin, color};
        const Vertex2D tl{Vector2(g.min.x, g.max.y), Vector2(g.uvMin.x, g.uvMax.y), color};
        const Vertex2D tr{g.max, g.uvMax, color};
        const Vertex2D br{Vector2(g.max.x, g.min.y), Vector2(g.uvMax.x, g.uvMin.y), color};
        // Six vertices per glyph, in DrawQuad's winding: 10 glyphs become 60 vertices in a single
        // DrawTriangles2D call.
        m_textVertices.insert(m_textVertices.end(), {bl, tl, tr, bl, tr, br});
    }
    if (!m_textVertices.empty())
        DrawTriangles2D(m_textVertices, atlas);
}

Font& Renderer::GetFont() const
{
    return m_font ? *m_font : Font::Default();
}

void Renderer::FinishFrameStats()
{
    // Copy before the reset. A second call in the same frame would replace the finished counts
    // with zeros.
    m_lastStats = m_stats;
    m_stats = RenderStats{};
}

} // namespace Engine
