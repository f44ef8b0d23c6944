#pragma once
// Drawing an object's hierarchy again somewhere else (previews, highlights) through the
// immediate mesh draw, the highlight materials, and copying a rendered picture into a texture.

#include "platform/core/MathTypes.h"

#include <memory>
#include <vector>

namespace Engine
{
class Camera;
class GameObject;
class Material;
class Renderer;
class Texture2D;
} // namespace Engine

namespace MWGameplay
{

class GraphicsUtils
{
public:
    class DefaultMaterials
    {
    public:
        // Made on first use: on the text overlay shader, and on the unlit colour shader.
        static Engine::Material* HighlightOverlay();
        static Engine::Material* HighlightColored();

    private:
        static inline std::unique_ptr<Engine::Material> s_highlightOverlay;
        static inline std::unique_ptr<Engine::Material> s_highlightColored;
    };

    static void DrawMeshRecursive(const Engine::GameObject* go, const Engine::Vector3& position,
                                  const Engine::Quaternion& rotation, const Engine::Vector3& scale,
                                  const Engine::Material* overriddenMaterial);
    // Every mesh of the active part of the hierarchy whose renderer is enabled, each sub-mesh
    // with its material (or `overriddenMaterial`), placed by matrix × (world-to-local of go) ×
    // (local-to-world of the mesh's object), on the mesh object's layer, for `camera` (null: all
    // cameras). Sub-meshes past the mesh's own count are not drawn, however many materials the
    // renderer lists.
    static void DrawMeshRecursive(const Engine::GameObject* go, const Engine::Matrix4x4& matrix,
                                  const Engine::Material* overriddenMaterial, const Engine::Camera* camera);
    // The same for skinned mesh renderers, with their undeformed meshes.
    static void DrawSkinnedMeshRecursive(const Engine::GameObject* go, const Engine::Matrix4x4& matrix,
                                         const Engine::Material* overriddenMaterial,
                                         const Engine::Camera* camera);

    // Copies the rectangle (0, 0, width, height of `source`) of the renderer's last finished
    // picture into `source` at (0, 0), clipped to the smaller of the two; false when the
    // renderer has no pixels. The texture is changed in memory only.
    static bool GetRTPixels(Engine::Renderer& rt, Engine::Texture2D& source);

private:
    static inline std::vector<Engine::Material*> s_materialsLookup; // reused by every draw
};

} // namespace MWGameplay
