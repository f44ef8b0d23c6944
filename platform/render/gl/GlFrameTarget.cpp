/*
 * Owns the framebuffers a frame passes through: one with colour and depth-stencil storage to draw
 * into and, when samples are asked for, a single-sampled colour one to resolve into. The order for
 * a frame is Prepare, BindForDrawing, the drawing itself, Resolve, and then reading from
 * ReadFramebuffer(). Every step that touches GL needs the functions loaded and the context that
 * owns the buffers current, and that includes destruction once buffers exist.
 */
#include "platform/render/gl/GlFrameTarget.h"

namespace Engine
{

using namespace Gl;

namespace
{
// Leaves the new renderbuffer bound, and the caller owns it. With samples at 0 the multisample
// call allocates ordinary single-sampled storage, so one path serves both cases.
GLuint MakeRenderbuffer(GLenum format, int32_t width, int32_t height, int32_t samples)
{
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    return buffer;
}

// Checks whatever is bound to GL_FRAMEBUFFER, so call it while the framebuffer in question is
// still bound. `which` only names it in the message.
bool Complete(const char* which, std::string& error)
{
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE)
        return true;
    error =
        std::string("the ") + which + " framebuffer is incomplete (status 0x" + std::to_string(status) + ")";
    return false;
}
} // namespace

GlFrameTarget::~GlFrameTarget()
{
    Release();
}

// A zero name means "not made", so this can run on a target that was never prepared, without any
// GL call, and can run twice. Setting the names back to zero keeps Prepare and the destructor from
// deleting them again.
void GlFrameTarget::Release()
{
    if (m_drawFramebuffer)
        glDeleteFramebuffers(1, &m_drawFramebuffer);
    if (m_resolveFramebuffer)
        glDeleteFramebuffers(1, &m_resolveFramebuffer);
    for (GLuint* buffer : {&m_colorBuffer, &m_depthBuffer, &m_resolveBuffer})
        if (*buffer)
            glDeleteRenderbuffers(1, buffer);
    m_drawFramebuffer = m_resolveFramebuffer = m_colorBuffer = m_depthBuffer = m_resolveBuffer = 0;
}

// Creating the buffers changes the GL framebuffer binding, and with samples the resolve
// framebuffer is left bound, so call BindForDrawing before drawing.
bool GlFrameTarget::Prepare(int32_t width, int32_t height, int32_t samples, std::string& error)
{
    // Clamped before the comparison below, so repeated calls with a 0x0 window compare as 1x1 and
    // do not remake the buffers each time.
    width = width > 0 ? width : 1;
    height = height > 0 ? height : 1;
    if (m_drawFramebuffer && width == m_width && height == m_height && samples == m_samples)
        return true;
    // The old buffers go first, as the generated names below overwrite the members that hold them.
    Release();
    m_width = width;
    m_height = height;
    m_samples = samples;

    glGenFramebuffers(1, &m_drawFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_drawFramebuffer);
    m_colorBuffer = MakeRenderbuffer(GL_RGBA8, width, height, samples);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colorBuffer);
    m_depthBuffer = MakeRenderbuffer(GL_DEPTH24_STENCIL8, width, height, samples);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depthBuffer);
    if (!Complete("frame", error))
        return false;
    // Without samples the draw framebuffer can be read directly, so no second one is made and
    // ReadFramebuffer() falls back to it.
    if (samples > 0)
    {
        glGenFramebuffers(1, &m_resolveFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_resolveFramebuffer);
        // Colour only, as Resolve copies no depth. It has the same format and size as the
        // multisampled colour buffer, as GL requires when resolving by blit.
        m_resolveBuffer = MakeRenderbuffer(GL_RGBA8, width, height, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_resolveBuffer);
        if (!Complete("resolve", error))
            return false;
    }
    return true;
}

void GlFrameTarget::BindForDrawing() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, m_drawFramebuffer);
}

// Leaves the draw framebuffer bound for reading and the resolve one for drawing, so a reader must
// bind ReadFramebuffer() itself, and the next frame must call BindForDrawing again.
void GlFrameTarget::Resolve() const
{
    if (!m_resolveFramebuffer)
        return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_drawFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolveFramebuffer);
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

} // namespace Engine
