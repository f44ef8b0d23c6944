#pragma once
// The OpenGL 3.3 renderer, drawing into an SdlWindow (shown, or SDL's off-screen driver). It
// draws into its own framebuffer (4x multisampled unless told otherwise), resolves it at the end
// of the frame, shows it in the window (windows only) and keeps it for ReadPixels.
//
// The window must outlive the renderer. Meshes and textures are uploaded when first drawn and
// again when they change.

#include "platform/render/Renderer.h"
#include "platform/render/gl/GlFrameTarget.h"
#include "platform/render/gl/GlOverlayPass.h"
#include "platform/render/gl/GlResources.h"
#include "platform/render/gl/GlScenePass.h"

#include <memory>
#include <string>

namespace Engine
{

class SdlWindow;

class GlRenderer final : public Renderer
{
public:
    static constexpr int32_t DEFAULT_SAMPLES = 4;

    // Null with `error` when the context lacks what the renderer needs.
    static std::unique_ptr<GlRenderer> Create(SdlWindow& window, std::string& error,
                                              int32_t samples = DEFAULT_SAMPLES);
    ~GlRenderer() override;

    const char* BackendName() const override { return "opengl"; }
    int32_t Width() const override;
    int32_t Height() const override;
    bool SupportsShadows() const override { return true; }
    // "vendor, renderer, version" of the GL driver.
    const std::string& DeviceDescription() const { return m_device; }
    int32_t Samples() const { return m_samples; }

    void BeginFrame() override;
    void RenderScene(const CameraView& camera, const SceneLighting& lighting,
                     const SceneDrawList& list) override;
    void BeginOverlay() override;
    void DrawTriangles2D(std::span<const Vertex2D> vertices, const Texture2D* texture) override;
    void SetScissor(const PixelRect& rect) override;
    void ClearScissor() override;
    void EndOverlay() override;
    void EndFrame() override;
    bool ReadPixels(Image& out) override;
    // Waits until the GPU has finished every command given so far (for timing).
    void Finish();

private:
    explicit GlRenderer(SdlWindow& window);
    bool Initialise(int32_t samples, std::string& error);

    SdlWindow& m_window;
    std::shared_ptr<GlContextToken> m_context;
    GlFrameTarget m_target;
    GlScenePass m_scene;
    GlOverlayPass m_overlay;
    int32_t m_samples = 0;
    bool m_framePrepared = false;
    bool m_hasPicture = false;
    std::string m_device;
    std::vector<uint8_t> m_readRow;
};

} // namespace Engine
