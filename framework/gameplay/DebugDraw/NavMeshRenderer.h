#pragma once
// Draws the navigation mesh every frame with one translucent colour per navigation area.
//
// The mesh is generated from the navigation system's triangulation when the component is
// enabled and again whenever the navigation mesh has changed (after the change, so the drawing
// never lags a rebuild): one sub-mesh per area, areas in order of first occurrence, 32-bit
// indices so that a mesh of any size draws whole. Each frame every sub-mesh is drawn with the
// identity matrix, the material (or the shared default on the unlit colour shader), the
// object's layer, all cameras, and its area's colour in a per-draw property block.
//
// An area's colour is `m_colors[area]` when the authored list has that entry, else the default
// of GetAreaColor.

#include "platform/core/Color.h"
#include "platform/events/Delegate.h"
#include "platform/navigation/NavMeshTriangulation.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace MWGameplay
{

class NavMeshRenderer : public Engine::Behaviour
{
public:
    static constexpr int32_t AREA_COUNT = 32;
    static constexpr const char* DEFAULT_MATERIAL_NAME = "NavMeshRenderer Default";
    static constexpr const char* MESH_NAME = "NavMesh";

    NavMeshRenderer();
    ~NavMeshRenderer() override;

    void Reflect(Engine::Fields& fields) override;

    // The colour of navigation area `index`; an index outside 0..31 reads the default colour of
    // area 0 and is ignored when set.
    Engine::Color operator[](int32_t index) const;
    void SetAreaColor(int32_t index, const Engine::Color& color);

    Engine::Material* SharedMaterial() const { return m_material; }
    void SetSharedMaterial(Engine::Material* material) { m_material = material; }

    void ResetColors();
    static Engine::Color GetAreaColor(int32_t i);
    // Bit b (0..31) of a, as 0 or 1; 0 for b outside that range.
    static int32_t Bit(int32_t a, int32_t b);

    void Initialise();
    // From the navigation system's current triangulation.
    void GenerateNavMesh();
    // From a given triangulation (tools, and checks of large meshes); triangles with an index
    // outside the vertices are left out.
    void GenerateNavMesh(const Engine::NavMeshTriangulation& triangulation);

    const Engine::Mesh* NavMesh() const { return m_navMesh.get(); }
    const std::vector<int32_t>& SubMeshIndexAreaMap() const { return m_subMeshIndexAreaMap; }
    const std::vector<Engine::Color>& Colors() const { return m_colors; }
    // The shared default material, made on first use.
    static Engine::Material* DefaultMaterial();
    // The property id of "_Color".
    static int32_t Color1();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnNavMeshChanged() { GenerateNavMesh(); }
    Engine::Color ColorOfArea(int32_t area) const;

    Engine::Material* m_material = nullptr;                // not owned
    Engine::AssetRef<Engine::Material> m_authoredMaterial; // the material a scene file names, if any
    std::vector<Engine::Color> m_colors;
    std::unique_ptr<Engine::Mesh> m_navMesh;
    Engine::MaterialPropertyBlock m_materialPropertyBlock;
    std::vector<int32_t> m_subMeshIndexAreaMap;
    Engine::Delegate<> m_meshChangedListener;
    // Reused by every generation.
    std::vector<std::vector<uint32_t>> m_areaTriangles;

    static inline std::unique_ptr<Engine::Material> s_defaultMaterial;
};

} // namespace MWGameplay
