#pragma once
// A renderer that stands in for the attached one during a render step that has immediate draws
// (Graphics::DrawMesh): it passes everything on, and adds the queued draws to each camera's
// draw list, culled by that camera's layers and view, before the backend draws it. Opaque
// materials join the opaque batches, blended ones are drawn after the scene's blended meshes.

#include "platform/render/Graphics.h"
#include "platform/render/Renderer.h"

#include <span>

namespace Engine
{

class Camera;

class ImmediateDrawRenderer final : public Renderer
{
public:
    void Wrap(Renderer* inner, std::span<const Graphics::ImmediateDraw> draws);
    Renderer* Inner() const { return m_inner; }

    const char* BackendName() const override { return m_inner->BackendName(); }
    int32_t Width() const override { return m_inner->Width(); }
    int32_t Height() const override { return m_inner->Height(); }
    bool SupportsShadows() const override { return m_inner->SupportsShadows(); }

    void BeginFrame() override { m_inner->BeginFrame(); }
    void RenderScene(const CameraView& camera, const SceneLighting& lighting,
                     const SceneDrawList& list) override;
    void BeginOverlay() override { m_inner->BeginOverlay(); }
    void DrawTriangles2D(std::span<const Vertex2D> vertices, const Texture2D* texture) override
    {
        m_inner->DrawTriangles2D(vertices, texture);
    }
    void SetScissor(const PixelRect& rect) override { m_inner->SetScissor(rect); }
    void ClearScissor() override { m_inner->ClearScissor(); }
    void EndOverlay() override { m_inner->EndOverlay(); }
    void EndFrame() override { m_inner->EndFrame(); }
    bool ReadPixels(Image& out) override { return m_inner->ReadPixels(out); }
    void DrawText(std::string_view utf8, Vector2 topLeft, float pixelSize, const Color& color) override
    {
        m_inner->DrawText(utf8, topLeft, pixelSize, color);
    }

private:
    static const Camera* CameraOf(const CameraView& view);
    void AppendDraws(const CameraView& view);

    Renderer* m_inner = nullptr;
    std::span<const Graphics::ImmediateDraw> m_draws;
    SceneDrawList m_list; // the camera's list with the draws added; reused
};

} // namespace Engine
