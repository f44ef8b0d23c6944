#pragma once
// A test world drawing with the GL backend into an off-screen window (64 x 64 unless a fixture
// says otherwise). Tests using it are skipped, saying why, where no GL 3.3 context can be made,
// and fail instead where GL is required (see GlRequirement.h).

#include "RenderFixture.h"
#include "support/GlRequirement.h"

#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/SdlWindow.h"

namespace RenderTesting
{

class GlFixture : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        StartGl(WindowSize().x, WindowSize().y);
    }
    virtual Vector2 WindowSize() const { return Vector2(64.0f); }

    void StartGl(float width, float height)
    {
        WindowOptions options;
        options.offscreen = true;
        options.width = static_cast<int32_t>(width);
        options.height = static_cast<int32_t>(height);
        std::string error;
        m_window = SdlWindow::Create(options, error);
        if (!m_window)
            SQUAD_GL_UNAVAILABLE("no off-screen GL context here (" << error << ")");
        m_gl = GlRenderer::Create(*m_window, error);
        if (!m_gl)
            SQUAD_GL_UNAVAILABLE("no usable OpenGL 3.3 here (" << error << ")");
        RenderSystem::Get().SetRenderer(m_gl.get());
    }
    void TearDown() override
    {
        TestWorld::TearDown(); // detaches the renderer and destroys the scene first
        m_owned.clear();
        m_gl.reset();
        m_window.reset();
    }

    template <class T> T* Keep(std::unique_ptr<T> object)
    {
        T* raw = object.get();
        m_owned.push_back(std::unique_ptr<Object>(object.release()));
        return raw;
    }

    std::unique_ptr<SdlWindow> m_window;
    std::unique_ptr<GlRenderer> m_gl;
    std::vector<std::unique_ptr<Object>> m_owned; // materials, meshes, textures made by a test
};

} // namespace RenderTesting
