#pragma once
// Draws the mesh of the MeshFilter on its object, sub-mesh k with material k. Objects that share
// a mesh and a material are drawn together in one instanced draw.
//
// Materials: the shared materials are assets (or materials made in code; not owned) that every
// renderer using them sees change. GetMaterial() gives this renderer its own copy of a slot's
// material (made on first use, owned by the renderer, destroyed with it), and from then on the
// renderer draws that copy; GetSharedMaterial() never copies. Assigning a shared material to a
// slot drops that slot's copy. An empty or destroyed slot draws with Material::Default().

#include "platform/physics/Bounds.h"
#include "platform/render/Material.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

#include <memory>
#include <vector>

namespace Engine
{

class RenderSystem;

class MeshFilter;

class MeshRenderer : public Behaviour
{
public:
    MeshRenderer();
    ~MeshRenderer() override;

    void Reflect(Fields& fields) override;

    size_t MaterialCount() const { return m_materials.size(); }
    Material* GetSharedMaterial() const { return GetSharedMaterial(0); }
    Material* GetSharedMaterial(size_t slot) const;
    void SetSharedMaterial(Material* material) { SetSharedMaterial(0, material); }
    void SetSharedMaterial(size_t slot, Material* material); // grows the slots as needed
    void GetSharedMaterials(std::vector<Material*>& out) const;
    void SetSharedMaterials(const std::vector<Material*>& materials);

    // This renderer's own copy of a slot's material; null when the slot has no material.
    Material* GetMaterial() { return GetMaterial(0); }
    Material* GetMaterial(size_t slot);
    // Copies of every slot's material (see GetMaterial).
    void GetMaterials(std::vector<Material*>& out);
    bool HasInstance(size_t slot) const { return slot < m_instances.size() && m_instances[slot]; }

    // What slot `slot` draws with: its copy, else its shared material, else the default.
    const Material* DrawnMaterial(size_t slot) const;

    bool CastShadows() const { return m_castShadows; }
    void SetCastShadows(bool cast) { m_castShadows = cast; }
    bool ReceiveShadows() const { return m_receiveShadows; }
    void SetReceiveShadows(bool receive) { m_receiveShadows = receive; }

    MeshFilter* Filter() const;
    // The world box around the drawn mesh; a point at the object's position without a mesh.
    Bounds GetBounds() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    size_t m_systemSlot = 0; // where the render system keeps it

    std::vector<AssetRef<Material>> m_materials;
    std::vector<std::unique_ptr<Material>> m_instances; // by slot; null until asked for
    bool m_castShadows = true;
    bool m_receiveShadows = true;
    mutable Ref<MeshFilter> m_filter;
};

} // namespace Engine
