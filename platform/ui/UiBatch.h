#pragma once
// Collects the canvas pass's triangles into as few renderer draws as the textures allow: runs
// of triangles with the same texture become one draw, and a text or a texture change ends the
// run. Storage is reused from frame to frame.

#include "platform/core/Color.h"
#include "platform/core/MathTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiVertex.h"

#include <span>
#include <string_view>
#include <vector>

namespace Engine
{

class Renderer;
class Texture2D;

class UiBatch
{
public:
    void Begin(Renderer& renderer);
    // Triangles (three vertices each) in an element's space, placed on screen by the matrix.
    void AddTriangles(std::span<const UiVertex> local, const Matrix4x4& localToScreen, const Color& color,
                      const Texture2D* texture);
    // One line of text with its box's top-left corner at a screen point.
    void AddText(std::string_view utf8, Vector2 screenTopLeft, float pixelSize, const Color& color);
    void End();

private:
    void Flush();

    Renderer* m_renderer = nullptr;
    std::vector<Vertex2D> m_vertices;
    const Texture2D* m_texture = nullptr;
};

} // namespace Engine
