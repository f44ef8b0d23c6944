#pragma once
// A renderer that draws nothing and records what it was given, for tests and headless runs:
// per camera the view and lighting, the batches (mesh, sub-mesh, material, instance count), and
// the counts of ribbon vertices, particles and debug lines; for the overlay the triangles,
// textures, scissors and texts. The record of a frame is kept until the next BeginFrame.
// Recording reuses its storage, so steady frames allocate nothing.

#include "platform/render/Renderer.h"

#include <span>
#include <string>
#include <vector>

namespace Engine
{

class NullRenderer final : public Renderer
{
public:
    struct RecordedBatch
    {
        const Mesh* mesh;
        int32_t subMesh;
        const Material* material;
        uint32_t instances;
    };
    struct RecordedCamera
    {
        CameraView view;
        SceneLighting lighting;
        std::vector<RecordedBatch> opaque;
        std::vector<RecordedBatch> transparent;
        std::vector<RecordedBatch> shadowCasters;
        std::vector<ColoredVertex> lineVertices;
        std::vector<ParticleInstance> particles;
        size_t particleBatches = 0;
        size_t triangleVertices = 0;
        size_t triangleBatches = 0;
    };
    struct RecordedText
    {
        std::string text;
        Vector2 topLeft;
        float pixelSize;
        Color color;
    };

    explicit NullRenderer(int32_t width = 540, int32_t height = 960);

    const char* BackendName() const override { return "null"; }
    bool SupportsShadows() const override { return true; } // records the shadow casters
    int32_t Width() const override { return m_width; }
    int32_t Height() const override { return m_height; }
    void SetSize(int32_t width, int32_t height);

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
    void DrawText(std::string_view utf8, Vector2 topLeft, float pixelSize, const Color& color) override;

    int64_t FramesBegun() const { return m_framesBegun; }
    int64_t FramesEnded() const { return m_framesEnded; }
    std::span<const RecordedCamera> Cameras() const { return {m_cameras.data(), m_cameraCount}; }
    // Instances of the mesh drawn with the material in the recorded frame's camera passes
    // (opaque and transparent), over all cameras and sub-meshes.
    uint32_t InstancesOf(const Mesh* mesh, const Material* material) const;
    std::span<const RecordedText> Texts() const { return {m_texts.data(), m_textCount}; }
    size_t OverlayTriangles() const { return m_overlayTriangles; }
    const std::vector<const Texture2D*>& OverlayTextures() const { return m_overlayTextures; }
    const std::vector<PixelRect>& Scissors() const { return m_scissors; }
    bool InOverlay() const { return m_inOverlay; }

private:
    static void Record(const std::vector<MeshBatch>& from, std::vector<RecordedBatch>& to);

    int32_t m_width;
    int32_t m_height;
    int64_t m_framesBegun = 0;
    int64_t m_framesEnded = 0;
    std::vector<RecordedCamera> m_cameras;
    size_t m_cameraCount = 0;
    std::vector<RecordedText> m_texts;
    size_t m_textCount = 0;
    size_t m_overlayTriangles = 0;
    std::vector<const Texture2D*> m_overlayTextures; // one entry per draw call
    std::vector<PixelRect> m_scissors;
    bool m_inOverlay = false;
};

} // namespace Engine
