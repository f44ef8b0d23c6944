#pragma once
// The shared pieces of collider drawing: the translucent colour materials (one for solid
// colliders, one for triggers, on the unlit colour shader pulled towards the camera by "_ZBias"
// and drawn one queue later than the shader's), the unit cube and sphere, and the per-shape
// draws. Boxes and spheres draw the built-in meshes scaled to the collider, meshes their own
// triangles; other kinds (capsules) draw nothing.
//
// Each draw keeps the colour it was made with (the immediate draw copies the material), so
// colliders drawn in different colours in one frame keep their colours.

#include "platform/core/Color.h"
#include "platform/core/MathTypes.h"
#include "platform/render/Material.h"

#include <cstdint>
#include <memory>

namespace Engine
{
class BoxCollider;
class Collider;
class Mesh;
class MeshCollider;
class SphereCollider;
} // namespace Engine

namespace MWGameplay
{

class ColliderRenderUtility
{
public:
    static constexpr const char* COLLIDER_SHADER = "Hidden/Internal-Colored";
    static constexpr float Z_BIAS_VALUE = -1.0f;

    // Makes the materials and finds the meshes, once.
    static void Initialise();
    static void RenderCollider(const Engine::Collider* collider, const Engine::Color& color,
                               const Engine::Color& triggerColor);
    static void RenderMeshCollider(const Engine::MeshCollider* collider, const Engine::Material* material);
    static void RenderBoxCollider(const Engine::BoxCollider* collider, const Engine::Material* material);
    static void RenderSphereCollider(const Engine::SphereCollider* collider,
                                     const Engine::Material* material);

    static Engine::Material* Material() { return s_material.get(); }
    static Engine::Material* TriggerMaterial() { return s_triggerMaterial.get(); }
    static Engine::Mesh* Cube() { return s_cube; }
    static Engine::Mesh* Sphere() { return s_sphere; }
    // The shader property id of "_ZBias".
    static int32_t ZBias() { return s_zBias; }

    // The triangles of a mesh collider as a drawable mesh, rebuilt when the collider's data
    // changes; null for a collider without triangles.
    static const Engine::Mesh* MeshOf(const Engine::MeshCollider* collider);

private:
    static inline std::unique_ptr<Engine::Material> s_material;
    static inline std::unique_ptr<Engine::Material> s_triggerMaterial;
    static inline Engine::Mesh* s_cube = nullptr;
    static inline Engine::Mesh* s_sphere = nullptr;
    static inline int32_t s_zBias = 0;
};

} // namespace MWGameplay
