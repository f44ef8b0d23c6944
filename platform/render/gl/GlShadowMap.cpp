/*
 * Creates, resizes and frees a depth texture and the framebuffer that renders into it. Every GL
 * call here, the destructor's included, needs the owning context to be current. When Prepare
 * allocates, it leaves its texture and framebuffer bound; when the size is unchanged it binds
 * nothing, so callers use BindForWriting before drawing.
 */
#include "platform/render/gl/GlShadowMap.h"

namespace Engine
{

using namespace Gl;

GlShadowMap::~GlShadowMap()
{
    if (m_framebuffer)
        glDeleteFramebuffers(1, &m_framebuffer);
    if (m_texture)
        glDeleteTextures(1, &m_texture);
}

bool GlShadowMap::Prepare(int32_t size, std::string& error)
{
    if (m_framebuffer && size == m_size)
        return true;
    if (!m_texture)
        glGenTextures(1, &m_texture);
    if (!m_framebuffer)
        glGenFramebuffers(1, &m_framebuffer);
    m_size = size;
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a sampler2DShadow lookup return the outcome of reference <= stored depth, so 1 means
    // lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_texture, 0);
    // With no colour attachment, a draw or read buffer left on would make the framebuffer
    // incomplete in OpenGL 3.3.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    {
        error = "the shadow map framebuffer is incomplete";
        return false;
    }
    return true;
}

void GlShadowMap::BindForWriting() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
}

} // namespace Engine
