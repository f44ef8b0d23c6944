/*
 * Keeps the process-wide lists of cameras, lights, mesh and line renderers and particle systems,
 * and turns them into draw lists each frame. The Add methods also register it with the World; a
 * reset runs Clear. LateStep syncs lenses and steps particles; Render draws the cameras by depth,
 * then the overlay passes. For each camera, BuildLighting comes first because mesh collection
 * needs its shadow matrix; then the Collect methods fill m_drawList, which is shared and cleared
 * per camera. Slot lists lose their order on removal, so Sun and CollectParticles break ties by
 * CreationOrder.
 */
#include "platform/render/RenderSystem.h"

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Gizmos.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include <glm/ext/matrix_clip_space.hpp>

#include <algorithm>
#include <cmath>

namespace Engine
{

namespace
{
constexpr size_t INITIAL_ITEMS = 1024;
// How far behind the shadowed area (towards the sun) casters still throw shadows into it.
constexpr float SHADOW_CASTER_REACH = 100.0f;

// Fits an orthographic box, seen along the sunlight, around the part of the camera's view within
// the shadow distance. A sphere around that part gives the size, so turning the camera does not
// change it.
Matrix4x4 ShadowMatrix(const Camera& camera, const Vector3& sunDirection, float distance, int32_t mapSize)
{
    const float nearZ = camera.NearClipPlane();
    const float farZ = Mathf::Max(Mathf::Min(camera.FarClipPlane(), distance), nearZ + 0.01f);
    Vector3 corners[8];
    Vector3 center(0.0f);
    for (int i = 0; i < 8; ++i)
    {
        // The bits of i pick the corner: i = 5 is right, bottom, far.
        corners[i] = camera.ViewportToWorldPoint(
            Vector3((i & 1) ? 1.0f : 0.0f, (i & 2) ? 1.0f : 0.0f, (i & 4) ? farZ : nearZ));
        center += corners[i] / 8.0f;
    }
    float radius = 0.0f;
    for (const Vector3& corner : corners)
        radius = Mathf::Max(radius, glm::length(corner - center));
    // A radius and centre that move in whole steps keep the shadows' edges from crawling while
    // the camera moves.
    radius = std::ceil(radius * 16.0f) / 16.0f + 0.0625f;
    // With the sun almost vertical, UP would be nearly parallel to the view direction and leave
    // the roll undefined, so another axis takes over.
    const Vector3 up = std::fabs(sunDirection.y) > 0.99f ? Vec3::FORWARD : Vec3::UP;
    // The conjugate of a unit rotation is its inverse, so this turns world space into light space.
    // The box's position goes into the projection's bounds instead.
    const Matrix4x4 lightView = glm::mat4_cast(glm::conjugate(Quat::LookRotation(sunDirection, up)));
    Vector3 c(lightView * Vector4(center, 1.0f));
    // The world size of one shadow map texel. With radius 16 and a 2048 map it is 0.015625, so c.x
    // = 1.02 snaps to 65 texels, 1.015625.
    const float texel = 2.0f * radius / static_cast<float>(mapSize);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // Only the side towards the sun is extended, so casters outside the view keep their shadows in
    // it.
    const Matrix4x4 projection = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                                 c.z - radius - SHADOW_CASTER_REACH, c.z + radius);
    return projection * lightView;
}

// Puts items that can share a batch next to each other, because EmitBatches joins neighbours only.
// The queue comes first, so grouping never moves an item across queues.
bool OpaqueOrder(const auto& a, const auto& b)
{
    if (a.queue != b.queue)
        return a.queue < b.queue;
    if (a.materialId != b.materialId)
        return a.materialId < b.materialId;
    if (a.meshId != b.meshId)
        return a.meshId < b.meshId;
    if (a.subMesh != b.subMesh)
        return a.subMesh < b.subMesh;
    return a.receiveShadows < b.receiveShadows;
}

// Leaves out the material and queue: shadow batches are joined by mesh and sub-mesh alone.
bool ShadowOrder(const auto& a, const auto& b)
{
    if (a.meshId != b.meshId)
        return a.meshId < b.meshId;
    return a.subMesh < b.subMesh;
}
} // namespace

// Swap-removal from a registry whose members remember their slot.
template <class T> void RenderSystem::AddToSlots(std::vector<T*>& list, T* item)
{
    // The item holds one slot number, so it may be in one such list, once; a second add would
    // overwrite the slot.
    item->m_systemSlot = list.size();
    list.push_back(item);
}

template <class T> void RenderSystem::RemoveFromSlots(std::vector<T*>& list, T* item)
{
    const size_t slot = item->m_systemSlot;
    // Covers an item that was never added, and one whose list Clear has emptied while it still
    // holds its old slot.
    if (slot >= list.size() || list[slot] != item)
        return;
    // Removing A from A, B, C leaves C, B, with C's slot now 0. The last item is copied onto
    // itself and popped.
    list[slot] = list.back();
    list[slot]->m_systemSlot = slot;
    list.pop_back();
}

RenderSystem& RenderSystem::Get()
{
    static RenderSystem instance;
    return instance;
}

void RenderSystem::EnsureRegistered()
{
    // The hook is added once per process, while m_registered goes back to false in Clear, so the
    // next add registers the system again.
    if (!m_resetHookAdded)
    {
        m_resetHookAdded = true;
        World::Get().AddResetHook([this] { Clear(); });
        m_items.reserve(INITIAL_ITEMS);
        m_drawList.matrices.reserve(INITIAL_ITEMS);
    }
    if (!m_registered)
    {
        m_registered = true;
        World::Get().AddSystem(this, SYSTEM_PRIORITY);
    }
}

void RenderSystem::Clear()
{
    m_renderer = nullptr;
    m_cameras.clear();
    m_lights.clear();
    m_meshRenderers.clear();
    m_lineRenderers.clear();
    m_particleSystems.clear();
    m_overlayPasses.clear();
    m_stoppedSystems.clear();
    m_drawList.Clear();
    // Restarting the count gives the next world the same seeds in the same order.
    m_particleSeeds = 0;
    m_registered = false;
    RenderSettings::ResetToDefaults();
    Gizmos::ResetState();
    Screen::ResetSize();
}

void RenderSystem::SetRenderer(Renderer* renderer)
{
    // Null detaches the renderer: Render then draws nothing, while stepping goes on.
    m_renderer = renderer;
    if (renderer)
    {
        EnsureRegistered();
        Screen::SetSize(renderer->Width(), renderer->Height());
    }
}

int RenderSystem::AddOverlayPass(OverlayPass pass, int order)
{
    EnsureRegistered();
    // An empty pass still uses up an id; it is not stored, so removing it later finds nothing.
    const int id = m_nextOverlayId++;
    if (!pass)
        return id;
    // Kept sorted by order, then by id; passes added while the passes run wait for the next
    // frame's sort (see RunOverlayPasses).
    m_overlayPasses.push_back(OverlayEntry{id, order, std::move(pass)});
    if (!m_runningOverlays)
        std::sort(m_overlayPasses.begin(), m_overlayPasses.end(),
                  [](const OverlayEntry& a, const OverlayEntry& b)
                  { return a.order != b.order ? a.order < b.order : a.id < b.id; });
    return id;
}

void RenderSystem::RemoveOverlayPass(int id)
{
    for (OverlayEntry& entry : m_overlayPasses)
        if (entry.id == id)
            entry.id = 0; // dropped after the passes have run (a pass may remove itself)
    if (!m_runningOverlays)
        std::erase_if(m_overlayPasses, [](const OverlayEntry& e) { return e.id == 0; });
}

void RenderSystem::RunOverlayPasses()
{
    m_runningOverlays = true;
    // Entries may be appended while passes run; those wait for the next frame.
    const size_t count = m_overlayPasses.size();
    for (size_t i = 0; i < count; ++i)
        if (m_overlayPasses[i].id != 0)
            m_overlayPasses[i].pass(*m_renderer);
    m_runningOverlays = false;
    std::erase_if(m_overlayPasses, [](const OverlayEntry& e) { return e.id == 0; });
    if (m_overlayPasses.size() != count)
        std::sort(m_overlayPasses.begin(), m_overlayPasses.end(),
                  [](const OverlayEntry& a, const OverlayEntry& b)
                  { return a.order != b.order ? a.order < b.order : a.id < b.id; });
}

// ---------------------------------------------------------------------------------------------
// Registries

void RenderSystem::AddCamera(Camera* camera)
{
    EnsureRegistered();
    m_cameras.push_back(camera);
}

void RenderSystem::RemoveCamera(Camera* camera)
{
    std::erase(m_cameras, camera); // few cameras; keeps the order they became live in
}

void RenderSystem::AddLight(Light* light)
{
    EnsureRegistered();
    AddToSlots(m_lights, light);
}

void RenderSystem::RemoveLight(Light* light)
{
    RemoveFromSlots(m_lights, light);
}

void RenderSystem::AddMeshRenderer(MeshRenderer* renderer)
{
    EnsureRegistered();
    AddToSlots(m_meshRenderers, renderer);
}

void RenderSystem::RemoveMeshRenderer(MeshRenderer* renderer)
{
    RemoveFromSlots(m_meshRenderers, renderer);
}

void RenderSystem::AddLineRenderer(LineRenderer* line)
{
    EnsureRegistered();
    AddToSlots(m_lineRenderers, line);
}

void RenderSystem::RemoveLineRenderer(LineRenderer* line)
{
    RemoveFromSlots(m_lineRenderers, line);
}

void RenderSystem::AddParticleSystem(ParticleSystem* system)
{
    EnsureRegistered();
    AddToSlots(m_particleSystems, system);
}

// Grows both vectors when the count rises, ahead of the adds and stops that fill them. With room
// for 4, the fifth system makes it max(5, 8) = 8. m_stoppedSystems gets the same room because all
// systems can stop in one frame.
void RenderSystem::NoteParticleSystemMade()
{
    ++m_particleSystemsMade;
    if (m_particleSystems.capacity() >= m_particleSystemsMade)
        return;
    const size_t room = std::max(m_particleSystemsMade, 2 * m_particleSystems.capacity());
    m_particleSystems.reserve(room);
    m_stoppedSystems.reserve(room);
}

void RenderSystem::NoteParticleSystemGone()
{
    // The count is unsigned, so going below zero would wrap to a huge number that the next reserve
    // would ask for.
    if (m_particleSystemsMade > 0)
        --m_particleSystemsMade;
}

void RenderSystem::RemoveParticleSystem(ParticleSystem* system)
{
    RemoveFromSlots(m_particleSystems, system);
}

// From a fresh count the first seeds are 0x9E3779B1 and, after the 32-bit wrap and the final | 1,
// 0x3C6EF363.
uint32_t RenderSystem::NextParticleSeed()
{
    // Spread consecutive numbers over the seed space; never zero.
    return (++m_particleSeeds) * 0x9E3779B1u | 1u;
}

Camera* RenderSystem::MainCamera() const
{
    // A tagged camera wins over an untagged one of any depth: tagged at 0 beats untagged at 5. The
    // strict comparisons give equal depths to the camera that became live first. Null without
    // cameras.
    Camera* tagged = nullptr;
    Camera* any = nullptr;
    for (Camera* camera : m_cameras)
    {
        if (!any || camera->Depth() > any->Depth())
            any = camera;
        if (camera->GetGameObject()->CompareTag(Camera::MAIN_CAMERA_TAG) &&
            (!tagged || camera->Depth() > tagged->Depth()))
            tagged = camera;
    }
    return tagged ? tagged : any;
}

Light* RenderSystem::Sun() const
{
    // Equal intensities go to the light made first, because swap-removal reorders m_lights and the
    // sun could otherwise change when some other light goes. Null when there is no directional
    // light.
    Light* brightest = nullptr;
    for (Light* light : m_lights)
        if (light->Type() == LightType::DIRECTIONAL &&
            (!brightest || light->Intensity() > brightest->Intensity() ||
             (light->Intensity() == brightest->Intensity() &&
              light->CreationOrder() < brightest->CreationOrder())))
            brightest = light;
    return brightest;
}

// ---------------------------------------------------------------------------------------------
// Late step: lenses and particles

void RenderSystem::LateStep()
{
    for (Camera* camera : m_cameras)
        camera->SyncLensFromRig();
    StepParticles();
}

void RenderSystem::StepParticles()
{
    const float dt = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    // Holds Refs rather than pointers, so a system destroyed by an earlier listener is found gone
    // before it is notified.
    m_stoppedSystems.clear();
    for (ParticleSystem* system : m_particleSystems)
        if (system->StepFrame(dt, unscaled))
            m_stoppedSystems.emplace_back(system);
    // Notified after every system has stepped: listeners may deactivate, destroy or make
    // systems, which changes the list stepped above.
    for (const Ref<ParticleSystem>& system : m_stoppedSystems)
        if (ParticleSystem* live = system.Get(); live && live->IsLive())
            live->NotifyStopped();
    m_stoppedSystems.clear();
}

// ---------------------------------------------------------------------------------------------
// Render

void RenderSystem::Render()
{
    if (m_renderer)
        RenderFrame();
    // Runs without a renderer too, so gizmo frames also end when headless.
    Gizmos::EndFrame();
}

void RenderSystem::RenderFrame()
{
    if (!m_renderer)
        return;
    Screen::SetSize(m_renderer->Width(), m_renderer->Height());
    m_renderer->BeginFrame();

    // Sorted in a copy, as m_cameras must keep the order cameras became live in, which MainCamera
    // uses for ties.
    m_cameraOrder.assign(m_cameras.begin(), m_cameras.end());
    // Few cameras: an insertion sort keeps equal depths in the order they became live.
    for (size_t i = 1; i < m_cameraOrder.size(); ++i)
        for (size_t j = i; j > 0 && m_cameraOrder[j]->Depth() < m_cameraOrder[j - 1]->Depth(); --j)
            std::swap(m_cameraOrder[j], m_cameraOrder[j - 1]);
    const Camera* main = MainCamera();
    for (const Camera* camera : m_cameraOrder)
        DrawCamera(*camera, camera == main);

    m_renderer->BeginOverlay();
    RunOverlayPasses();
    m_renderer->EndOverlay();
    m_renderer->EndFrame();
}

SceneLighting RenderSystem::BuildLighting(const Camera& camera) const
{
    const RenderSettingsRecord& settings = RenderSettings::Current();
    SceneLighting lighting;
    lighting.ambient = settings.ambientLight;
    lighting.fog = settings;
    lighting.shadowMapSize = SHADOW_MAP_SIZE;
    const Light* sun = Sun();
    // Without a sun the result has ambient light and fog only, and no shadow matrix is worked out.
    if (!sun)
        return lighting;
    lighting.hasSun = true;
    lighting.sunDirection = Vec3::Normalize(sun->GetTransform()->Forward());
    // A zero direction could not orient the shadow view, so straight down takes its place.
    if (lighting.sunDirection == Vector3(0.0f))
        lighting.sunDirection = Vec3::DOWN;
    const Color& c = sun->GetColor();
    const float intensity = sun->Intensity();
    lighting.sunColor = Color(c.r * intensity, c.g * intensity, c.b * intensity, 1.0f);
    // The matrix is fitted to this camera's view, so it is worked out again for each camera, and
    // only if the light, the settings and the renderer all allow shadows.
    if (sun->Shadows() != LightShadows::NONE && settings.shadowDistance > 0.0f && m_renderer &&
        m_renderer->SupportsShadows())
    {
        lighting.shadows = true;
        lighting.softShadows = sun->Shadows() == LightShadows::SOFT;
        lighting.shadowStrength = sun->ShadowStrength();
        lighting.shadowViewProjection =
            ShadowMatrix(camera, lighting.sunDirection, settings.shadowDistance, SHADOW_MAP_SIZE);
    }
    return lighting;
}

void RenderSystem::DrawCamera(const Camera& camera, bool isMain)
{
    const CameraView view = camera.BuildView();
    if (view.viewport.IsEmpty())
        return;
    const SceneLighting lighting = BuildLighting(camera);
    m_drawList.Clear();
    CollectMeshes(camera, view, lighting);
    CollectLines(camera, view);
    CollectParticles(camera, view);
    // Gizmos are drawn through the main camera alone, however many cameras there are.
    if (isMain && Gizmos::Enabled())
        m_drawList.lineVertices.assign(Gizmos::Lines().begin(), Gizmos::Lines().end());
    m_renderer->RenderScene(view, lighting, m_drawList);
}

void RenderSystem::CollectMeshes(const Camera& camera, const CameraView& view, const SceneLighting& lighting)
{
    m_items.clear();
    m_transparentItems.clear();
    m_shadowItems.clear();
    const Frustum frustum = Frustum::FromMatrix(view.viewProjection);
    // Without shadows this matrix was never worked out, but `casts` tests lighting.shadows before
    // it uses the frustum.
    const Frustum shadowFrustum = Frustum::FromMatrix(lighting.shadowViewProjection);
    for (const MeshRenderer* renderer : m_meshRenderers)
    {
        const GameObject* object = renderer->GetGameObject();
        if (!camera.SeesLayer(object->Layer()))
            continue;
        const MeshFilter* filter = renderer->Filter();
        const Mesh* mesh = filter ? filter->SharedMesh() : nullptr;
        if (!mesh || mesh->SubMeshCount() == 0)
            continue;
        const Matrix4x4 matrix = object->GetTransform()->LocalToWorldMatrix();
        const Bounds bounds = TransformBounds(mesh->GetBounds(), matrix);
        const bool inView = frustum.Intersects(bounds);
        const bool casts = lighting.shadows && renderer->CastShadows() && shadowFrustum.Intersects(bounds);
        // An object out of view can still throw a shadow into it, so it is skipped only when it
        // neither shows nor casts.
        if (!inView && !casts)
            continue;
        const float distance = glm::length(bounds.center - view.position);
        // Sub-meshes past the last material are not drawn; a renderer with no materials at all
        // draws everything with the default.
        const size_t slots = renderer->MaterialCount();
        // Three sub-meshes with two materials draw two; with no materials they draw all three.
        const int32_t drawn =
            slots == 0 ? mesh->SubMeshCount() : std::min(mesh->SubMeshCount(), static_cast<int32_t>(slots));
        for (int32_t k = 0; k < drawn; ++k)
        {
            if (mesh->Triangles(k).empty())
                continue;
            // Dereferenced below, so DrawnMaterial must return a material even for a renderer with
            // no slots.
            const Material* material = renderer->DrawnMaterial(static_cast<size_t>(k));
            DrawItem item{mesh,
                          material,
                          k,
                          renderer->ReceiveShadows(),
                          material->RenderQueue(),
                          material->GetInstanceID(),
                          mesh->GetInstanceID(),
                          distance,
                          matrix};
            // One item may go to both a view list and the shadow list; transparent ones cast no
            // shadow.
            if (inView)
                (material->IsTransparent() ? m_transparentItems : m_items).push_back(item);
            if (casts && !material->IsTransparent())
                m_shadowItems.push_back(item);
        }
    }
    std::sort(m_items.begin(), m_items.end(),
              [](const DrawItem& a, const DrawItem& b) { return OpaqueOrder(a, b); });
    // Blending needs far items drawn first within a queue. The distance is to the bounds' centre,
    // so sub-meshes of one renderer tie and fall back to OpaqueOrder.
    std::sort(m_transparentItems.begin(), m_transparentItems.end(),
              [](const DrawItem& a, const DrawItem& b)
              {
                  if (a.queue != b.queue)
                      return a.queue < b.queue;
                  if (a.distance != b.distance)
                      return a.distance > b.distance; // far first
                  return OpaqueOrder(a, b);
              });
    std::sort(m_shadowItems.begin(), m_shadowItems.end(),
              [](const DrawItem& a, const DrawItem& b) { return ShadowOrder(a, b); });
    // The three calls append to the same matrices list, and each batch records where its own run
    // starts.
    EmitBatches(m_items, m_drawList.opaque, true);
    EmitBatches(m_transparentItems, m_drawList.transparent, true);
    EmitBatches(m_shadowItems, m_drawList.shadowCasters, false);
}

void RenderSystem::EmitBatches(std::vector<DrawItem>& items, std::vector<MeshBatch>& out, bool byMaterial)
{
    // For items A, A, B and an empty matrices list this gives A with first matrix 0 and count 2,
    // then B with first 2 and count 1. Only the last batch is compared, so the items must come in
    // sorted.
    for (const DrawItem& item : items)
    {
        MeshBatch* last = out.empty() ? nullptr : &out.back();
        const bool joins =
            last && last->mesh == item.mesh && last->subMesh == item.subMesh &&
            (!byMaterial || (last->material == item.material && last->receiveShadows == item.receiveShadows));
        if (!joins)
            out.push_back(MeshBatch{item.mesh, item.subMesh, item.material,
                                    static_cast<uint32_t>(m_drawList.matrices.size()), 0,
                                    item.receiveShadows});
        m_drawList.matrices.push_back(item.matrix);
        out.back().count += 1;
    }
}

void RenderSystem::CollectLines(const Camera& camera, const CameraView& view)
{
    for (const LineRenderer* line : m_lineRenderers)
    {
        if (!camera.SeesLayer(line->GetGameObject()->Layer()))
            continue;
        // The ribbon depends on the view, so it is built again for each camera, and its vertices
        // are counted by how much the shared list grew.
        const uint32_t first = static_cast<uint32_t>(m_drawList.triangleVertices.size());
        line->AppendRibbon(view.position, view.forward, view.orthographic, m_drawList.triangleVertices);
        const uint32_t added = static_cast<uint32_t>(m_drawList.triangleVertices.size()) - first;
        if (added == 0)
            continue;
        const Material* material = line->DrawnMaterial();
        // Vertices lie back to back, so raising the count is enough: 12 then 6 vertices of one
        // material become one batch of 18.
        if (!m_drawList.triangleBatches.empty() && m_drawList.triangleBatches.back().material == material)
            m_drawList.triangleBatches.back().vertexCount += added;
        else
            m_drawList.triangleBatches.push_back(TriangleBatch{material, first, added});
    }
}

void RenderSystem::CollectParticles(const Camera& camera, const CameraView& view)
{
    m_particleDraws.clear();
    for (const ParticleSystem* system : m_particleSystems)
        if (system->ParticleCount() > 0 && camera.SeesLayer(system->GetGameObject()->Layer()))
            m_particleDraws.push_back(
                ParticleDraw{glm::length(system->GetTransform()->Position() - view.position), system});
    // Whole systems are sorted by the distance of their transform, not particle by particle.
    std::sort(m_particleDraws.begin(), m_particleDraws.end(),
              [](const ParticleDraw& a, const ParticleDraw& b)
              {
                  if (a.distance != b.distance)
                      return a.distance > b.distance; // far first: they are blended
                  // A fixed tie-break keeps equally distant systems from swapping places when the
                  // registry's order changes.
                  return a.system->CreationOrder() < b.system->CreationOrder();
              });
    for (const ParticleDraw& draw : m_particleDraws)
    {
        const uint32_t first = static_cast<uint32_t>(m_drawList.particles.size());
        draw.system->AppendInstances(m_drawList.particles);
        const uint32_t added = static_cast<uint32_t>(m_drawList.particles.size()) - first;
        const Material* material = draw.system->DrawnMaterial();
        // Only neighbours are joined, so the far-first order holds.
        if (!m_drawList.particleBatches.empty() && m_drawList.particleBatches.back().material == material)
            m_drawList.particleBatches.back().count += added;
        else
            m_drawList.particleBatches.push_back(ParticleBatch{material, first, added});
    }
}

} // namespace Engine
