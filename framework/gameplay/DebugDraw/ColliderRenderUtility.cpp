/*
 * Draws colliders as coloured meshes for debugging. RenderCollider prepares the shared materials,
 * picks one by whether the collider is a trigger, and hands over to the function for its concrete
 * type; a collider that is not a mesh, box or sphere draws nothing. Boxes and spheres reuse two
 * primitive meshes stretched by a matrix. Mesh colliders get a mesh built by MeshOf, which is
 * cached by instance id until its collider is gone or the world resets.
 */
#include "framework/gameplay/DebugDraw/ColliderRenderUtility.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Shader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include <glm/ext/matrix_transform.hpp>

#include <unordered_map>

namespace MWGameplay
{
namespace
{
// A built mesh together with the addresses and sizes of the arrays it was built from. The two
// pointers are only compared to detect new data and are not read through, so they may dangle.
struct ColliderMeshCacheEntry
{
    Engine::Ref<Engine::MeshCollider> collider;
    std::unique_ptr<Engine::Mesh> mesh;
    const void* vertices = nullptr;
    const void* indices = nullptr;
    size_t vertexCount = 0;
    size_t indexCount = 0;
};

struct ColliderMeshCache
{
    std::unordered_map<int64_t, ColliderMeshCacheEntry> entries;
    // The entry count at which the next sweep for dead colliders runs.
    size_t pruneAt = 64;
    bool resetHookAdded = false;
};

ColliderMeshCache& ColliderMeshes()
{
    static ColliderMeshCache cache;
    if (!cache.resetHookAdded)
    {
        // Set before the hook is added and never cleared, so a single hook is registered and the
        // hook's own calls to ColliderMeshes do not add another.
        cache.resetHookAdded = true;
        Engine::World::Get().AddResetHook(
            []
            {
                ColliderMeshes().entries.clear();
                ColliderMeshes().pruneAt = 64;
            });
    }
    return cache;
}

// Sweeping only at a threshold spares most insertions the full pass. The next threshold is twice
// the number of survivors but at least 64: 50 survivors give 100, and 10 give 64.
void PruneColliderMeshes(ColliderMeshCache& cache)
{
    if (cache.entries.size() < cache.pruneAt)
        return;
    std::erase_if(cache.entries, [](const auto& entry) { return !entry.second.collider.IsAlive(); });
    cache.pruneAt = std::max<size_t>(64, cache.entries.size() * 2);
}

Engine::Matrix4x4 ColliderShapeMatrix(const Engine::Collider* collider, const Engine::Vector3& centre,
                                      const Engine::Vector3& size)
{
    // Each glm call multiplies on the right, so a vertex is scaled first, then moved to the
    // centre, and last taken to the world. With size (2, 2, 2) and centre (0, 1, 0), the vertex
    // (0.5, 0.5, 0.5) becomes (1, 2, 1) in the collider's space.
    Engine::Matrix4x4 matrix = collider->GetTransform()->LocalToWorldMatrix();
    matrix = glm::translate(matrix, centre);
    return glm::scale(matrix, size);
}
} // namespace

void ColliderRenderUtility::Initialise()
{
    // The material doubles as the mark that setup is done, which makes repeated calls cheap. The
    // box and sphere functions call this too, as they need the primitives even when not reached
    // through RenderCollider.
    if (s_material)
        return;
    s_zBias = Engine::Shader::PropertyToID(Engine::ShaderProperties::Z_BIAS);
    s_material = std::make_unique<Engine::Material>(Engine::Shader::Find(COLLIDER_SHADER));
    s_material->SetName("ColliderRenderUtility");
    s_material->SetFloat(s_zBias, Z_BIAS_VALUE);
    const Engine::Shader* shader = Engine::Shader::Find(COLLIDER_SHADER);
    // One step after the shader's own queue, so the overlay is drawn later than ordinary objects
    // using that queue. If the shader is not found, the transparent queue is the base.
    s_material->SetRenderQueue((shader ? shader->RenderQueue() : Engine::Shader::QUEUE_TRANSPARENT) + 1);
    // Derived only after the bias and queue are set on the source material. Two materials let
    // RenderCollider give triggers their own colour.
    s_triggerMaterial = Engine::Material::InstanceOf(*s_material);
    s_cube = Engine::Mesh::Primitive(Engine::PrimitiveType::CUBE);
    s_sphere = Engine::Mesh::Primitive(Engine::PrimitiveType::SPHERE);
}

void ColliderRenderUtility::RenderCollider(const Engine::Collider* collider, const Engine::Color& color,
                                           const Engine::Color& triggerColor)
{
    if (!collider)
        return;
    Initialise();
    s_material->SetColor(color);
    s_triggerMaterial->SetColor(triggerColor);
    const Engine::Material* material = collider->IsTrigger() ? s_triggerMaterial.get() : s_material.get();
    if (const auto* mesh = dynamic_cast<const Engine::MeshCollider*>(collider))
        RenderMeshCollider(mesh, material);
    else if (const auto* box = dynamic_cast<const Engine::BoxCollider*>(collider))
        RenderBoxCollider(box, material);
    else if (const auto* sphere = dynamic_cast<const Engine::SphereCollider*>(collider))
        RenderSphereCollider(sphere, material);
}

void ColliderRenderUtility::RenderMeshCollider(const Engine::MeshCollider* collider,
                                               const Engine::Material* material)
{
    const Engine::Mesh* mesh = MeshOf(collider);
    if (!mesh)
        return;
    Engine::Graphics::DrawMesh(mesh, collider->GetTransform()->LocalToWorldMatrix(), material, 0);
}

void ColliderRenderUtility::RenderBoxCollider(const Engine::BoxCollider* collider,
                                              const Engine::Material* material)
{
    Initialise();
    Engine::Graphics::DrawMesh(s_cube, ColliderShapeMatrix(collider, collider->Center(), collider->Size()),
                               material, 0);
}

void ColliderRenderUtility::RenderSphereCollider(const Engine::SphereCollider* collider,
                                                 const Engine::Material* material)
{
    Initialise();
    // The matrix scales by the diameter, not the radius: a radius of 1.5 gives a scale of 3 on
    // each axis.
    const float diameter = 2.0f * collider->Radius();
    Engine::Graphics::DrawMesh(
        s_sphere, ColliderShapeMatrix(collider, collider->Center(), Engine::Vector3(diameter)), material, 0);
}

const Engine::Mesh* ColliderRenderUtility::MeshOf(const Engine::MeshCollider* collider)
{
    // Without one full triangle there is nothing to draw, and returning here avoids creating a
    // cache entry.
    if (!collider || collider->Indices().size() < 3)
        return nullptr;
    ColliderMeshCache& cache = ColliderMeshes();
    // Creates an empty entry for a new id; its null mesh then fails the check below and leads to a
    // build.
    ColliderMeshCacheEntry& entry = cache.entries[collider->GetInstanceID()];
    const std::vector<Engine::Vector3>& vertices = collider->Vertices();
    const std::vector<int32_t>& indices = collider->Indices();
    // The collider is compared as well as the arrays, so an entry found under the same id but made
    // for another object is not reused. A different address or count in either array also forces a
    // rebuild.
    const bool current = entry.mesh && entry.collider.Get() == collider &&
                         entry.vertices == vertices.data() && entry.indices == indices.data() &&
                         entry.vertexCount == vertices.size() && entry.indexCount == indices.size();
    if (!current)
    {
        // Must be set before the pruning below, which erases entries whose collider is not alive
        // and would otherwise threaten this new one.
        entry.collider = Engine::Ref<Engine::MeshCollider>(const_cast<Engine::MeshCollider*>(collider));
        if (!entry.mesh)
            entry.mesh = std::make_unique<Engine::Mesh>("MeshCollider " + collider->GetGameObject()->Name());
        // A rebuild refills the existing mesh object, so its address stays the same for as long as
        // the entry lives.
        entry.mesh->Clear();
        entry.mesh->SetVertices(vertices);
        std::vector<uint32_t> triangles;
        // Leftover indices that do not fill a triangle are ignored: 8 indices reserve room for 6,
        // and the loop runs for i = 0 and 3 only.
        triangles.reserve(indices.size() - indices.size() % 3);
        for (size_t i = 0; i + 2 < indices.size(); i += 3)
        {
            const int32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
            const auto inside = [&](int32_t k) { return k >= 0 && static_cast<size_t>(k) < vertices.size(); };
            if (!inside(a) || !inside(b) || !inside(c))
                continue; // the collider refuses such data too; draw what is sound
            triangles.insert(triangles.end(),
                             {static_cast<uint32_t>(a), static_cast<uint32_t>(b), static_cast<uint32_t>(c)});
        }
        entry.mesh->SetTriangles(std::move(triangles), 0);
        // Records what the mesh was built from, so that the next call with unchanged arrays
        // returns it without rebuilding.
        entry.vertices = vertices.data();
        entry.indices = indices.data();
        entry.vertexCount = vertices.size();
        entry.indexCount = indices.size();
        // Erasing other entries leaves this one's reference valid.
        PruneColliderMeshes(cache);
    }
    return entry.mesh.get();
}

} // namespace MWGameplay
