#pragma once
// A rendering backend. The render system drives it once per frame:
//   BeginFrame
//   RenderScene for each camera (by depth)
//   BeginOverlay, the overlay passes' 2D drawing, EndOverlay
//   EndFrame (shows the frame; the picture stays readable with ReadPixels until the next one)
//
// 2D drawing is in screen pixels with the origin at the lower left and y up (as screen points
// are everywhere in the engine); later draws cover earlier ones; a scissor rectangle limits
// drawing until it is cleared. Text is UTF-8, laid out by the renderer's font (Font::Default
// unless set): MeasureText gives the same size with every backend, headless included.
//
// Backends: NullRenderer (records what would be drawn; for tests and headless runs) and
// GlRenderer (OpenGL 3.3 in an SDL window or off screen).

#include "platform/core/Color.h"
#include "platform/render/Font.h"
#include "platform/render/Image.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/SceneDrawList.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class Texture2D;

class Renderer
{
public:
    virtual ~Renderer();

    virtual const char* BackendName() const = 0;
    // The size of the picture in pixels.
    virtual int32_t Width() const = 0;
    virtual int32_t Height() const = 0;
    virtual bool SupportsShadows() const { return false; }

    virtual void BeginFrame() = 0;
    virtual void RenderScene(const CameraView& camera, const SceneLighting& lighting,
                             const SceneDrawList& list) = 0;
    virtual void BeginOverlay() = 0;
    // Triangles (three vertices each) in screen pixels; a null texture draws plain colour.
    virtual void DrawTriangles2D(std::span<const Vertex2D> vertices, const Texture2D* texture) = 0;
    virtual void SetScissor(const PixelRect& rect) = 0;
    virtual void ClearScissor() = 0;
    virtual void EndOverlay() = 0;
    virtual void EndFrame() = 0;

    // The last finished frame, rows from the top. False when the backend has no pixels.
    virtual bool ReadPixels(Image& out) = 0;
    // Writes the last finished frame as a PNG file; false with an error logged naming the file.
    bool SaveScreenshotPng(const std::string& path);

    // A rectangle with colour and an optional texture region (uv origin at the lower left).
    void DrawQuad(const Rect& rect, const Color& color, const Texture2D* texture = nullptr,
                  const Rect& uv = Rect(0.0f, 0.0f, 1.0f, 1.0f));
    // Any four corners, in the order lower-left, upper-left, upper-right, lower-right.
    void DrawQuad(const std::array<Vector2, 4>& corners, const Color& color,
                  const Texture2D* texture = nullptr, const Rect& uv = Rect(0.0f, 0.0f, 1.0f, 1.0f));

    Vector2 MeasureText(std::string_view utf8, float pixelSize) const;
    Font::LineMetrics TextMetrics(float pixelSize) const { return GetFont().Metrics(pixelSize); }
    // Draws the text with its box's top-left corner at `topLeft`.
    virtual void DrawText(std::string_view utf8, Vector2 topLeft, float pixelSize, const Color& color);

    Font& GetFont() const;
    void SetFont(Font* font) { m_font = font; } // not owned; null: the default font

    // Counts of the last finished frame.
    const RenderStats& LastFrameStats() const { return m_lastStats; }

protected:
    // Backends count into m_stats during a frame and call this at its end.
    void FinishFrameStats();

    RenderStats m_stats;

private:
    RenderStats m_lastStats;
    Font* m_font = nullptr;
    std::vector<Font::GlyphQuad> m_glyphs;
    std::vector<Vertex2D> m_textVertices;
};

} // namespace Engine
