/*
 * Gathers 2D triangles on the CPU and turns a run that shares a texture and scissor state into one
 * draw. Begin sets the GL state and empties the batch, Add appends to it, and a new texture, a
 * scissor change or End sends the batch on through Flush. Initialise must have succeeded before
 * that, and triangles added outside Begin and End are dropped. The caller's RenderStats count a
 * batch when it is drawn, not when it is added.
 */
#include "platform/render/gl/GlOverlayPass.h"

#include "platform/render/Texture2D.h"
#include "platform/render/gl/GlShaderSources.h"

namespace Engine
{

using namespace Gl;

namespace
{
// Room for 2048 triangles, or 1024 quads of two triangles. This is only a reservation: a larger
// batch makes the vector grow.
constexpr size_t INITIAL_VERTICES = 6 * 1024;
}

GlOverlayPass::~GlOverlayPass()
{
    if (m_buffer)
        glDeleteBuffers(1, &m_buffer);
    if (m_array)
        glDeleteVertexArrays(1, &m_array);
    if (m_white)
        glDeleteTextures(1, &m_white);
}

bool GlOverlayPass::Initialise(std::string& error)
{
    if (!m_program.Build("overlay", GlShaderSources::OVERLAY_VERTEX, GlShaderSources::OVERLAY_FRAGMENT,
                         error))
        return false;
    m_screenSize = m_program.Location("u_screenSize");
    m_textureUnit = m_program.Location("u_texture");
    glGenVertexArrays(1, &m_array);
    glGenBuffers(1, &m_buffer);
    glBindVertexArray(m_array);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                          reinterpret_cast<void*>(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                          reinterpret_cast<void*>(offsetof(Vertex2D, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                          reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_white);
    glBindTexture(GL_TEXTURE_2D, m_white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    m_vertices.reserve(INITIAL_VERTICES);
    return true;
}

void GlOverlayPass::Begin(int32_t width, int32_t height)
{
    m_active = true;
    m_vertices.clear();
    m_texture = 0;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 drawn over 1 gives 0.5
    // + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_program.Use();
    glUniform2f(m_screenSize, static_cast<float>(width > 0 ? width : 1),
                static_cast<float>(height > 0 ? height : 1));
    glUniform1i(m_textureUnit, 0);
}

void GlOverlayPass::Add(std::span<const Vertex2D> vertices, const Texture2D* texture,
                        const std::shared_ptr<GlContextToken>& context, RenderStats& stats)
{
    if (!m_active || vertices.size() < 3)
        return;
    const GLuint name = texture ? GlTextureResource::Prepare(*texture, context)->Name() : m_white;
    // The waiting vertices belong to the old texture, so they must be drawn before m_texture
    // changes.
    if (name != m_texture && !m_vertices.empty())
        Flush(stats);
    m_texture = name;
    // Keeps whole triangles only, 6 of 8 vertices for example. A leftover vertex would shift the
    // corners of triangles added later to the same batch.
    m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.begin() + (vertices.size() / 3) * 3);
}

void GlOverlayPass::SetScissor(const PixelRect& rect, RenderStats& stats)
{
    // The scissor applies when GL draws, so triangles added earlier go out under the old one
    // first.
    Flush(stats);
    glEnable(GL_SCISSOR_TEST);
    // GL rejects a negative size, so it becomes 0, which clips everything. The rectangle's y is
    // passed unchanged and counts from the bottom of the target.
    glScissor(rect.x, rect.y, rect.width > 0 ? rect.width : 0, rect.height > 0 ? rect.height : 0);
}

void GlOverlayPass::ClearScissor(RenderStats& stats)
{
    Flush(stats);
    glDisable(GL_SCISSOR_TEST);
}

void GlOverlayPass::End(RenderStats& stats)
{
    Flush(stats);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    m_active = false;
}

void GlOverlayPass::Flush(RenderStats& stats)
{
    if (m_vertices.empty())
        return;
    m_program.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glBindVertexArray(m_array);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    const auto bytes = static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex2D));
    // Allocating fresh storage first lets the driver keep the old contents for draws still in
    // flight, instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, m_vertices.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_vertices.size()));
    stats.drawCalls += 1;
    stats.overlayDrawCalls += 1;
    stats.overlayTriangles += static_cast<int32_t>(m_vertices.size() / 3);
    m_vertices.clear();
}

} // namespace Engine
