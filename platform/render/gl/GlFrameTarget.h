#pragma once
// Where the GL backend draws a frame: its own framebuffer (multisampled when asked), resolved at
// the end of the frame into a plain one that screenshots read and the window is shown from. So
// the picture stays readable after the window's buffers are swapped, and off-screen rendering
// works the same way as windowed.

#include "platform/render/gl/GlFunctions.h"

#include <cstdint>
#include <string>

namespace Engine
{

class GlFrameTarget
{
public:
    GlFrameTarget() = default;
    ~GlFrameTarget();
    GlFrameTarget(const GlFrameTarget&) = delete;
    GlFrameTarget& operator=(const GlFrameTarget&) = delete;

    // Makes (or remakes, after a size change) the buffers. False with `error`.
    bool Prepare(int32_t width, int32_t height, int32_t samples, std::string& error);
    void BindForDrawing() const;
    // Copies the multisampled picture into the readable one (nothing to do without samples).
    void Resolve() const;
    GLuint ReadFramebuffer() const { return m_resolveFramebuffer ? m_resolveFramebuffer : m_drawFramebuffer; }
    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }
    int32_t Samples() const { return m_samples; }

private:
    void Release();

    GLuint m_drawFramebuffer = 0;
    GLuint m_colorBuffer = 0;
    GLuint m_depthBuffer = 0;
    GLuint m_resolveFramebuffer = 0;
    GLuint m_resolveBuffer = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_samples = 0;
};

} // namespace Engine
