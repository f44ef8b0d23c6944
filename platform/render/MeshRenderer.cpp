/*
 * Resolves which mesh and which materials an object draws with, and registers the renderer with
 * the render system while it is enabled. Shared references and private copies sit in two lists
 * indexed by the same slot, and the lookup for drawing tries the copy first. The copy list grows
 * only when GetMaterial() makes a copy, so it may be shorter than the shared list. The mesh comes
 * through a cached MeshFilter on the same object.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/Frustum.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Engine
{

MeshRenderer::MeshRenderer() = default;
MeshRenderer::~MeshRenderer() = default;

void MeshRenderer::Reflect(Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_materials", m_materials);
    fields.Field("m_castShadows", m_castShadows);
    fields.Field("m_receiveShadows", m_receiveShadows);
    // Reading replaces the shared materials, so copies made from the former ones must go, or
    // DrawnMaterial() would go on preferring them.
    if (fields.IsReading())
        m_instances.clear();
}

Material* MeshRenderer::GetSharedMaterial(size_t slot) const
{
    return slot < m_materials.size() ? m_materials[slot].Get() : nullptr;
}

void MeshRenderer::SetSharedMaterial(size_t slot, Material* material)
{
    if (slot >= m_materials.size())
        m_materials.resize(slot + 1);
    m_materials[slot].path.clear();
    m_materials[slot].id = material ? material->GetObjectId() : ObjectId{};
    if (slot < m_instances.size())
        m_instances[slot].reset();
}

void MeshRenderer::GetSharedMaterials(std::vector<Material*>& out) const
{
    out.clear();
    for (const AssetRef<Material>& material : m_materials)
        out.push_back(material.Get());
}

void MeshRenderer::SetSharedMaterials(const std::vector<Material*>& materials)
{
    // Both lists are emptied first, so a shorter list also reduces the slot count, and pointers to
    // earlier copies become invalid.
    m_materials.clear();
    m_instances.clear();
    for (size_t i = 0; i < materials.size(); ++i)
        SetSharedMaterial(i, materials[i]);
}

Material* MeshRenderer::GetMaterial(size_t slot)
{
    if (HasInstance(slot))
        return m_instances[slot].get();
    // Copying needs a live shared material; an empty slot gives null here, although
    // DrawnMaterial() falls back to the default.
    const Material* shared = GetSharedMaterial(slot);
    if (!shared)
        return nullptr;
    if (slot >= m_instances.size())
        m_instances.resize(slot + 1);
    m_instances[slot] = Material::InstanceOf(*shared);
    return m_instances[slot].get();
}

void MeshRenderer::GetMaterials(std::vector<Material*>& out)
{
    out.clear();
    for (size_t slot = 0; slot < m_materials.size(); ++slot)
        out.push_back(GetMaterial(slot));
}

const Material* MeshRenderer::DrawnMaterial(size_t slot) const
{
    if (HasInstance(slot))
        return m_instances[slot].get();
    if (const Material* shared = GetSharedMaterial(slot))
        return shared;
    return Material::Default();
}

MeshFilter* MeshRenderer::Filter() const
{
    MeshFilter* filter = m_filter.Get();
    if (!filter)
    {
        // Only a found filter ends the search: while there is none, each call looks again, so one
        // added later is picked up.
        filter = GetGameObject()->GetComponent<MeshFilter>();
        m_filter = filter;
    }
    return filter;
}

Bounds MeshRenderer::GetBounds() const
{
    const Transform* transform = GetTransform();
    const MeshFilter* filter = Filter();
    const Mesh* mesh = filter ? filter->SharedMesh() : nullptr;
    if (!mesh)
        return Bounds{transform->Position(), Vector3(0.0f)};
    return TransformBounds(mesh->GetBounds(), transform->LocalToWorldMatrix());
}

void MeshRenderer::OnEnable()
{
    RenderSystem::Get().AddMeshRenderer(this);
}

void MeshRenderer::OnDisable()
{
    RenderSystem::Get().RemoveMeshRenderer(this);
}

} // namespace Engine
