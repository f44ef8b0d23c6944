#pragma once
// The rendering frame system. It knows the live cameras, lights, mesh renderers, line renderers
// and particle systems, and:
//   late step (10, after the camera rig): cameras take their lens from the rig; particle
//     systems step and then their stopped notifications are sent. This runs headless too.
//   render (11), when a renderer is attached: every live camera in increasing depth draws the
//     3D scene (culled to its view and layers, meshes batched by mesh and material), the main
//     camera also the gizmos; then the overlay passes draw in order (the UI's canvases), and the
//     frame ends. Without a renderer nothing is drawn and gizmo lines are dropped.
//
// One process-wide instance. It joins the world the first time a render component becomes live
// or a renderer is attached, and a world reset empties it, detaches the renderer (which it does
// not own), drops the overlay passes, and restores the render settings, gizmos and screen size.

#include "platform/render/Renderer.h"
#include "platform/render/SceneDrawList.h"
#include "platform/scene/FrameSystem.h"
#include "platform/scene/Ref.h"

#include <deque>
#include <functional>
#include <vector>

namespace Engine
{

class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;

class RenderSystem final : public FrameSystem
{
public:
    // After the camera rig (1000) in the late step.
    static constexpr int SYSTEM_PRIORITY = 2000;
    static constexpr int32_t SHADOW_MAP_SIZE = 2048;

    using OverlayPass = std::function<void(Renderer&)>;

    static RenderSystem& Get();

    void SetRenderer(Renderer* renderer);
    Renderer* GetRenderer() const { return m_renderer; }

    // Overlay passes run after the 3D scene, by increasing order and then in the order added.
    // Returns an id for RemoveOverlayPass. A pass may add or remove passes while it runs; the
    // change counts from the next frame.
    int AddOverlayPass(OverlayPass pass, int order = 0);
    void RemoveOverlayPass(int id);

    void LateStep() override;
    void Render() override;
    // Draws a frame of the scene as it is now (what Render does), for tools and screenshots.
    void RenderFrame();

    Camera* MainCamera() const;
    // Live cameras in the order they became live.
    const std::vector<Camera*>& Cameras() const { return m_cameras; }
    // The light drawn as the sun: the brightest live directional light; null if none.
    Light* Sun() const;
    size_t MeshRendererCount() const { return m_meshRenderers.size(); }
    size_t ParticleSystemCount() const { return m_particleSystems.size(); }
    // What the last camera drawn was given, for checks.
    const SceneDrawList& LastDrawList() const { return m_drawList; }

    // Called by the components as they become live and stop being live.
    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    void AddLight(Light* light);
    void RemoveLight(Light* light);
    void AddMeshRenderer(MeshRenderer* renderer);
    void RemoveMeshRenderer(MeshRenderer* renderer);
    void AddLineRenderer(LineRenderer* line);
    void RemoveLineRenderer(LineRenderer* line);
    void AddParticleSystem(ParticleSystem* system);
    void NoteParticleSystemMade();
    void NoteParticleSystemGone();
    void RemoveParticleSystem(ParticleSystem* system);
    // Seeds for particle systems without a seed of their own, in creation order (restarted by
    // a world reset, so that runs repeat).
    uint32_t NextParticleSeed();

    void EnsureRegistered();

private:
    struct DrawItem
    {
        const Mesh* mesh;
        const Material* material;
        int32_t subMesh;
        bool receiveShadows;
        int32_t queue;
        int64_t materialId;
        int64_t meshId;
        float distance;
        Matrix4x4 matrix;
    };
    struct OverlayEntry
    {
        int id;
        int order;
        OverlayPass pass;
    };
    struct ParticleDraw
    {
        float distance;
        const ParticleSystem* system;
    };

    RenderSystem() = default;
    // Registries whose members remember their slot, for removal by swapping with the last.
    template <class T> static void AddToSlots(std::vector<T*>& list, T* item);
    template <class T> static void RemoveFromSlots(std::vector<T*>& list, T* item);
    void Clear();
    void DrawCamera(const Camera& camera, bool isMain);
    SceneLighting BuildLighting(const Camera& camera) const;
    void CollectMeshes(const Camera& camera, const CameraView& view, const SceneLighting& lighting);
    void EmitBatches(std::vector<DrawItem>& items, std::vector<MeshBatch>& out, bool byMaterial);
    void CollectLines(const Camera& camera, const CameraView& view);
    void CollectParticles(const Camera& camera, const CameraView& view);
    void RunOverlayPasses();
    void StepParticles();

    Renderer* m_renderer = nullptr;
    std::vector<Camera*> m_cameras;
    std::vector<Light*> m_lights;
    std::vector<MeshRenderer*> m_meshRenderers;
    std::vector<LineRenderer*> m_lineRenderers;
    std::vector<ParticleSystem*> m_particleSystems;
    std::deque<OverlayEntry> m_overlayPasses; // a deque: passes added while one runs move nothing
    int m_nextOverlayId = 1;
    bool m_runningOverlays = false;
    uint32_t m_particleSeeds = 0;

    // Reused every frame.
    SceneDrawList m_drawList;
    std::vector<DrawItem> m_items;
    std::vector<DrawItem> m_transparentItems;
    std::vector<DrawItem> m_shadowItems;
    std::vector<ParticleDraw> m_particleDraws;
    std::vector<Camera*> m_cameraOrder;
    std::vector<Ref<ParticleSystem>> m_stoppedSystems;
    size_t m_particleSystemsMade = 0;

    bool m_registered = false;
    bool m_resetHookAdded = false;
};

} // namespace Engine
