#pragma once
// The sun's depth texture: the scene's shadow casters drawn from the light, compared against in
// the lit shader (hardware comparison with linear filtering, so every tap is already a 2 x 2
// blend).

#include "platform/render/gl/GlFunctions.h"

#include <cstdint>
#include <string>

namespace Engine
{

class GlShadowMap
{
public:
    GlShadowMap() = default;
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    bool Prepare(int32_t size, std::string& error);
    void BindForWriting() const;
    GLuint Texture() const { return m_texture; }
    int32_t Size() const { return m_size; }

private:
    GLuint m_framebuffer = 0;
    GLuint m_texture = 0;
    int32_t m_size = 0;
};

} // namespace Engine
