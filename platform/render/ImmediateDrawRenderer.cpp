/*
 * Extends each camera's draw list with the queued draws and hands the result to the wrapped
 * renderer. RenderScene runs per view, so every draw is culled afresh for each one. Wrap must
 * supply an inner renderer first, and the storage behind the draws must outlive their use here.
 */
#include "platform/render/ImmediateDrawRenderer.h"

#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSystem.h"

namespace Engine
{

void ImmediateDrawRenderer::Wrap(Renderer* inner, std::span<const Graphics::ImmediateDraw> draws)
{
    m_inner = inner;
    m_draws = draws;
    if (inner)
        SetFont(&inner->GetFont());
}

// Matrices are compared exactly, which relies on BuildView giving the same result again during the
// render step. Null when no camera matches; AppendDraws then skips the layer test but still culls
// by view.
const Camera* ImmediateDrawRenderer::CameraOf(const CameraView& view)
{
    // The render system hands the backend views, not cameras: find the live camera that made it.
    for (const Camera* camera : RenderSystem::Get().Cameras())
        if (camera->BuildView().viewProjection == view.viewProjection)
            return camera;
    return nullptr;
}

void ImmediateDrawRenderer::RenderScene(const CameraView& camera, const SceneLighting& lighting,
                                        const SceneDrawList& list)
{
    if (m_draws.empty())
    {
        m_inner->RenderScene(camera, lighting, list);
        return;
    }
    // The caller's list is const, so the draws go into a copy, which also starts each view without
    // the previous view's additions.
    m_list = list;
    AppendDraws(camera);
    m_inner->RenderScene(camera, lighting, m_list);
}

void ImmediateDrawRenderer::AppendDraws(const CameraView& view)
{
    const Camera* camera = CameraOf(view);
    const Frustum frustum = Frustum::FromMatrix(view.viewProjection);
    for (const Graphics::ImmediateDraw& draw : m_draws)
    {
        if (!draw.anyCamera && draw.camera.Get() != camera)
            continue;
        if (camera && !camera->SeesLayer(draw.layer))
            continue;
        const Mesh* mesh = draw.mesh.Get();
        if (!mesh || mesh->Triangles(draw.subMesh).empty())
            continue;
        // Mesh bounds are local while the planes are in world space, so the box is moved by the
        // draw's matrix first.
        if (!frustum.Intersects(TransformBounds(mesh->GetBounds(), draw.matrix)))
            continue;
        std::vector<MeshBatch>& batches = draw.drawn->IsTransparent() ? m_list.transparent : m_list.opaque;
        // The index is taken before the matrix is pushed: with 10 matrices in the list the batch
        // gets 10, where the push below puts its own.
        batches.push_back(MeshBatch{mesh, draw.subMesh, draw.drawn,
                                    static_cast<uint32_t>(m_list.matrices.size()), 1, false});
        m_list.matrices.push_back(draw.matrix);
    }
}

} // namespace Engine
