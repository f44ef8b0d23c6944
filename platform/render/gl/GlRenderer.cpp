/*
 * Runs a frame from the first clear to the window. BeginFrame prepares and clears the target,
 * RenderScene and the overlay calls draw into it through the two passes, and EndFrame resolves it,
 * copies it to the window and swaps. m_framePrepared guards these steps: if the target cannot be
 * prepared, drawing is skipped but the frame's statistics are still finished. The passes share the
 * renderer's context token, which ties uploaded meshes and textures to this renderer.
 */
#include "platform/render/gl/GlRenderer.h"

#include "platform/core/Log.h"
#include "platform/render/gl/GlFunctions.h"
#include "platform/render/gl/SdlWindow.h"

#include <algorithm>
#include <cstring>

namespace Engine
{

using namespace Gl;

namespace
{
// Ids start at 1, so the 0 of a default token matches no renderer. A number is not handed out
// again, so a resource left on an asset by an earlier renderer is not taken for this one's.
uint64_t NextContextId()
{
    static uint64_t s_next = 0;
    return ++s_next;
}

std::string GlString(GLenum name)
{
    const GLubyte* text = glGetString(name);
    // glGetString returns null on an error, and building a std::string from null is undefined.
    return text ? reinterpret_cast<const char*>(text) : "?";
}
} // namespace

GlRenderer::GlRenderer(SdlWindow& window) : m_window(window), m_context(std::make_shared<GlContextToken>())
{
    m_context->id = NextContextId();
}

// The members go after this body, in reverse order of declaration: the passes, then the target,
// then the token. From then on, resources still held by assets find the token expired and leave GL
// alone.
GlRenderer::~GlRenderer()
{
    m_window.MakeCurrent(); // the passes free their GL objects in this context
}

std::unique_ptr<GlRenderer> GlRenderer::Create(SdlWindow& window, std::string& error, int32_t samples)
{
    // Loading the functions and the GL calls in Initialise both need a current context.
    window.MakeCurrent();
    std::string missing;
    if (!LoadFunctions(missing))
    {
        error = "the OpenGL driver lacks functions of OpenGL 3.3: " + missing;
        return nullptr;
    }
    std::unique_ptr<GlRenderer> renderer(new GlRenderer(window));
    // On failure the unique_ptr destroys the renderer, which frees whatever Initialise had made.
    if (!renderer->Initialise(samples, error))
        return nullptr;
    return renderer;
}

bool GlRenderer::Initialise(int32_t samples, std::string& error)
{
    m_device = GlString(GL_VENDOR) + ", " + GlString(GL_RENDERER) + ", " + GlString(GL_VERSION);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // With a driver limit of 8, a request for 16 becomes 8 and a request for -1 becomes 0.
    m_samples = std::clamp(samples, 0, static_cast<int32_t>(maxSamples));
    if (!m_scene.Initialise(error) || !m_overlay.Initialise(error))
        return false;
    // Preparing the target once here reports an unusable one from Create rather than at the first
    // frame.
    if (!m_target.Prepare(Width(), Height(), m_samples, error))
    {
        error = "GL renderer: " + error;
        return false;
    }
    return true;
}

int32_t GlRenderer::Width() const
{
    return m_window.Width();
}

int32_t GlRenderer::Height() const
{
    return m_window.Height();
}

void GlRenderer::BeginFrame()
{
    std::string error;
    // Asks with the window's present size, so a resize is taken up between frames and not in the
    // middle of one.
    m_framePrepared = m_target.Prepare(Width(), Height(), m_samples, error);
    if (!m_framePrepared)
    {
        Log::Error("GL renderer: cannot draw this frame: " + error);
        return;
    }
    m_target.BindForDrawing();
    glViewport(0, 0, m_target.Width(), m_target.Height());
    // glClear obeys the scissor and the write masks, so values left by the previous frame could
    // keep parts of the target from being cleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::RenderScene(const CameraView& camera, const SceneLighting& lighting,
                             const SceneDrawList& list)
{
    if (m_framePrepared)
        m_scene.Draw(camera, lighting, list, m_target, m_context, m_stats);
}

void GlRenderer::BeginOverlay()
{
    if (!m_framePrepared)
        return;
    m_target.BindForDrawing();
    m_overlay.Begin(m_target.Width(), m_target.Height());
}

void GlRenderer::DrawTriangles2D(std::span<const Vertex2D> vertices, const Texture2D* texture)
{
    if (m_framePrepared)
        m_overlay.Add(vertices, texture, m_context, m_stats);
}

void GlRenderer::SetScissor(const PixelRect& rect)
{
    if (m_framePrepared)
        m_overlay.SetScissor(rect, m_stats);
}

void GlRenderer::ClearScissor()
{
    if (m_framePrepared)
        m_overlay.ClearScissor(m_stats);
}

void GlRenderer::EndOverlay()
{
    if (m_framePrepared)
        m_overlay.End(m_stats);
}

void GlRenderer::EndFrame()
{
    if (m_framePrepared)
    {
        m_target.Resolve();
        m_hasPicture = true;
        if (!m_window.IsOffscreen())
        {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, m_target.ReadFramebuffer());
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            // Both rectangles have the same size, so GL_NEAREST copies pixel for pixel.
            glBlitFramebuffer(0, 0, m_target.Width(), m_target.Height(), 0, 0, m_target.Width(),
                              m_target.Height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
            m_window.SwapBuffers();
        }
    }
    // Drawing calls made after this are ignored until the next BeginFrame succeeds.
    m_framePrepared = false;
    FinishFrameStats();
}

void GlRenderer::Finish()
{
    glFinish();
}

bool GlRenderer::ReadPixels(Image& out)
{
    if (!m_hasPicture)
        return false;
    const int32_t width = m_target.Width();
    const int32_t height = m_target.Height();
    out.Resize(width, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_target.ReadFramebuffer());
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // Rows are packed without padding, which is what the stride below assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.Pixels().data());
    // GL's rows run bottom to top; images run top to bottom. The picture is opaque.
    const size_t stride = static_cast<size_t>(width) * 4;
    m_readRow.resize(stride);
    uint8_t* pixels = out.Pixels().data();
    // Swaps rows from the outside in. With 5 rows, 0 trades with 4 and 1 with 3, while the middle
    // row stays where it is.
    for (int32_t y = 0; y < height / 2; ++y)
    {
        uint8_t* top = pixels + static_cast<size_t>(y) * stride;
        uint8_t* bottom = pixels + static_cast<size_t>(height - 1 - y) * stride;
        std::memcpy(m_readRow.data(), top, stride);
        std::memcpy(top, bottom, stride);
        std::memcpy(bottom, m_readRow.data(), stride);
    }
    // Alpha is the fourth byte of a pixel: 3, 7, 11 and so on.
    for (size_t i = 3; i < out.Pixels().size(); i += 4)
        pixels[i] = 255;
    return true;
}

} // namespace Engine
