/*
 * Redraws object hierarchies at another place through Graphics::DrawMesh, and copies rendered
 * pixels into a texture. Both recursive draws work out one placement matrix for the root, collect
 * the matching components and pass each to DrawRendererAgain, which issues one draw per sub-mesh.
 * They share static scratch lists, so calls must not overlap on different threads.
 */
#include "framework/gameplay/DebugDraw/GraphicsUtils.h"

#include "platform/render/Graphics.h"
#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace MWGameplay
{
namespace
{
// Submits one renderer's sub-meshes with its own world matrix prefixed by `placed`. `materials` is
// scratch space that is refilled here for each renderer.
void DrawRendererAgain(const Engine::MeshRenderer& renderer, const Engine::Mesh* mesh,
                       const Engine::Matrix4x4& placed, const Engine::Material* overriddenMaterial,
                       const Engine::Camera* camera, std::vector<Engine::Material*>& materials)
{
    renderer.GetSharedMaterials(materials);
    // The shorter count wins, even with an override material: 3 materials on 2 sub-meshes give 2
    // draws, and 1 material on 3 sub-meshes draws only the first.
    const int32_t drawn = std::min(static_cast<int32_t>(materials.size()), mesh->SubMeshCount());
    const int32_t layer = renderer.GetGameObject()->Layer();
    const Engine::Matrix4x4 matrix = placed * renderer.GetTransform()->LocalToWorldMatrix();
    for (int32_t k = 0; k < drawn; ++k)
    {
        // The override replaces every slot; without one, an empty slot falls back to the default
        // material.
        const Engine::Material* material =
            overriddenMaterial ? overriddenMaterial : materials[static_cast<size_t>(k)];
        Engine::Graphics::DrawMesh(mesh, matrix, material ? material : Engine::Material::Default(), layer,
                                   camera, k);
    }
}
} // namespace

Engine::Material* GraphicsUtils::DefaultMaterials::HighlightOverlay()
{
    if (!s_highlightOverlay)
        s_highlightOverlay = std::make_unique<Engine::Material>(Engine::Shader::Find("GUI/Text Shader"));
    return s_highlightOverlay.get();
}

Engine::Material* GraphicsUtils::DefaultMaterials::HighlightColored()
{
    if (!s_highlightColored)
        s_highlightColored =
            std::make_unique<Engine::Material>(Engine::Shader::Find("Hidden/Internal-Colored"));
    return s_highlightColored.get();
}

void GraphicsUtils::DrawMeshRecursive(const Engine::GameObject* go, const Engine::Vector3& position,
                                      const Engine::Quaternion& rotation, const Engine::Vector3& scale,
                                      const Engine::Material* overriddenMaterial)
{
    // Builds translation × rotation × scale, so a vertex is scaled first, then rotated, then
    // moved.
    const Engine::Matrix4x4 trs =
        glm::scale(glm::translate(Engine::Matrix4x4(1.0f), position) * glm::mat4_cast(rotation), scale);
    DrawMeshRecursive(go, trs, overriddenMaterial, nullptr);
}

void GraphicsUtils::DrawMeshRecursive(const Engine::GameObject* go, const Engine::Matrix4x4& matrix,
                                      const Engine::Material* overriddenMaterial,
                                      const Engine::Camera* camera)
{
    if (!go)
        return;
    // Cancelling the root's own world transform puts the root exactly at `matrix` and keeps its
    // children's relative placement. With the root at (10, 0, 0), a child at (12, 0, 0) and a
    // `matrix` that moves by (0, 5, 0), the child is drawn at (2, 5, 0).
    const Engine::Matrix4x4 placed = matrix * go->GetTransform()->WorldToLocalMatrix();
    static std::vector<Engine::MeshFilter*> filters; // reused: drawn every frame
    filters.clear();
    go->GetComponentsInChildren<Engine::MeshFilter>(filters, false);
    for (const Engine::MeshFilter* filter : filters)
    {
        const Engine::MeshRenderer* renderer = filter->GetGameObject()->GetComponent<Engine::MeshRenderer>();
        const Engine::Mesh* mesh = filter->SharedMesh();
        // Skinned renderers are left to DrawSkinnedMeshRecursive; otherwise an object that also
        // has a MeshFilter would be drawn twice when a caller uses both functions.
        if (!renderer || !renderer->Enabled() || !mesh ||
            dynamic_cast<const Engine::SkinnedMeshRenderer*>(renderer))
            continue;
        DrawRendererAgain(*renderer, mesh, placed, overriddenMaterial, camera, s_materialsLookup);
    }
}

void GraphicsUtils::DrawSkinnedMeshRecursive(const Engine::GameObject* go, const Engine::Matrix4x4& matrix,
                                             const Engine::Material* overriddenMaterial,
                                             const Engine::Camera* camera)
{
    if (!go)
        return;
    const Engine::Matrix4x4 placed = matrix * go->GetTransform()->WorldToLocalMatrix();
    static std::vector<Engine::SkinnedMeshRenderer*> renderers; // reused: drawn every frame
    renderers.clear();
    go->GetComponentsInChildren<Engine::SkinnedMeshRenderer>(renderers, false);
    for (const Engine::SkinnedMeshRenderer* renderer : renderers)
    {
        // The mesh comes from the renderer itself here, so no MeshFilter is needed.
        const Engine::Mesh* mesh = renderer->SharedMesh();
        if (!renderer->Enabled() || !mesh)
            continue;
        DrawRendererAgain(*renderer, mesh, placed, overriddenMaterial, camera, s_materialsLookup);
    }
}

bool GraphicsUtils::GetRTPixels(Engine::Renderer& rt, Engine::Texture2D& source)
{
    Engine::Image picture;
    // On failure `source` has not been touched yet and keeps its old pixels.
    if (!rt.ReadPixels(picture) || picture.IsEmpty())
        return false;
    const int32_t width = std::min(picture.Width(), source.Width());
    const int32_t height = std::min(picture.Height(), source.Height());
    // The picture's rows run from the top, the texture's from the bottom: both start at the
    // lower-left corner of the rendered frame.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            // Flips the row order: with a picture 100 rows high, y = 0 reads row 99 and y = 99
            // reads row 0. A texture only 50 rows high gets rows 99 down to 50, the lower half of
            // the picture.
            const uint8_t* p = picture.PixelAt(x, picture.Height() - 1 - y);
            source.SetPixel(x, y, p[0], p[1], p[2], p[3]);
        }
    return true;
}

} // namespace MWGameplay
