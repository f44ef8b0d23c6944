#pragma once
// The GL backend's 2D drawing: screen-space triangles gathered into one vertex stream and drawn
// in as few calls as the textures and scissor changes allow, in the order given.

#include "platform/render/Rect.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlResources.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine
{

class Texture2D;

class GlOverlayPass
{
public:
    GlOverlayPass() = default;
    ~GlOverlayPass();
    GlOverlayPass(const GlOverlayPass&) = delete;
    GlOverlayPass& operator=(const GlOverlayPass&) = delete;

    bool Initialise(std::string& error);
    void Begin(int32_t width, int32_t height);
    void Add(std::span<const Vertex2D> vertices, const Texture2D* texture,
             const std::shared_ptr<GlContextToken>& context, RenderStats& stats);
    void SetScissor(const PixelRect& rect, RenderStats& stats);
    void ClearScissor(RenderStats& stats);
    void End(RenderStats& stats);

private:
    void Flush(RenderStats& stats);

    GlProgram m_program;
    GLint m_screenSize = -1;
    GLint m_textureUnit = -1;
    GLuint m_array = 0;
    GLuint m_buffer = 0;
    GLuint m_white = 0; // a 1 x 1 white texture for untextured triangles
    std::vector<Vertex2D> m_vertices;
    GLuint m_texture = 0; // of the gathered vertices
    bool m_active = false;
};

} // namespace Engine
