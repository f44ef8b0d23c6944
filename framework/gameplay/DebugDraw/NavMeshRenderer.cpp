/*
 * Turns the navigation triangulation into a mesh grouped by area and submits one coloured draw per
 * group on each update. Enabling subscribes to mesh changes and runs Initialise, which generates
 * the mesh and settles the material; later changes only regenerate the mesh. m_subMeshIndexAreaMap
 * links the two halves: generation writes the area of each sub-mesh, and Update reads it to find
 * the colour.
 */
#include "framework/gameplay/DebugDraw/NavMeshRenderer.h"

#include "platform/navigation/NavMesh.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Shader.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"

#include <array>

namespace MWGameplay
{

NavMeshRenderer::NavMeshRenderer()
{
    // Fills the list before Reflect can run, so a scene that names no colours still has all 32
    // defaults.
    ResetColors();
}

NavMeshRenderer::~NavMeshRenderer() = default;

void NavMeshRenderer::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_material", m_authoredMaterial);
    fields.Field("m_colors", m_colors);
}

Engine::Color NavMeshRenderer::operator[](int32_t index) const
{
    // The fallback is the built-in colour, not m_colors[0], which may have been changed.
    if (index < 0 || index >= AREA_COUNT)
        return GetAreaColor(0);
    return ColorOfArea(index);
}

void NavMeshRenderer::SetAreaColor(int32_t index, const Engine::Color& color)
{
    if (index < 0 || index >= AREA_COUNT)
        return;
    // Without the filling, resize alone would leave default-constructed colours between the
    // authored entries and the one being set.
    if (m_colors.size() < static_cast<size_t>(AREA_COUNT))
    {
        // An authored list shorter than the areas is filled out with the defaults first.
        const size_t authored = m_colors.size();
        m_colors.resize(AREA_COUNT);
        for (size_t i = authored; i < m_colors.size(); ++i)
            m_colors[i] = GetAreaColor(static_cast<int32_t>(i));
    }
    m_colors[static_cast<size_t>(index)] = color;
}

void NavMeshRenderer::ResetColors()
{
    // Also cuts off authored entries past the 32 areas.
    m_colors.resize(AREA_COUNT);
    for (int32_t i = 0; i < AREA_COUNT; ++i)
        m_colors[static_cast<size_t>(i)] = GetAreaColor(i);
}

int32_t NavMeshRenderer::Bit(int32_t a, int32_t b)
{
    // Shifting a 32-bit value by a negative amount or by 32 and more is undefined in C++, so such
    // bits read as 0.
    if (b < 0 || b > 31)
        return 0;
    // The unsigned cast makes the shift bring in zeros for a negative `a`: Bit(6, 1) is 1, and
    // Bit(-1, 31) is 1.
    return static_cast<int32_t>((static_cast<uint32_t>(a) >> b) & 1u);
}

Engine::Color NavMeshRenderer::GetAreaColor(int32_t i)
{
    // The formula below would give area 0 a dark grey, since none of its bits are set.
    if (i == 0)
        return Engine::Color(0.0f, 0.75f, 1.0f, 0.5f);
    // Each channel takes two bits of the index, one weighted double, giving 63, 126, 189 or 252
    // out of 255. Area 1 has only bit 0 set, so red and green are 63 and blue is 63 × 3 = 189,
    // about (0.25, 0.25, 0.74). Neighbouring indices differ in the low, double-weighted bits and
    // so get clearly different colours.
    const float r = static_cast<float>(63 * (2 * Bit(i, 1) + Bit(i, 4) + 1)) / 255.0f;
    const float g = static_cast<float>(63 * (2 * Bit(i, 2) + Bit(i, 3) + 1)) / 255.0f;
    const float b = static_cast<float>(63 * (2 * Bit(i, 0) + Bit(i, 5) + 1)) / 255.0f;
    return Engine::Color(r, g, b, 0.5f);
}

Engine::Color NavMeshRenderer::ColorOfArea(int32_t area) const
{
    // Unlike operator[], this accepts authored entries past index 31, because a triangulation may
    // carry such areas.
    if (area >= 0 && static_cast<size_t>(area) < m_colors.size())
        return m_colors[static_cast<size_t>(area)];
    return GetAreaColor(area);
}

int32_t NavMeshRenderer::Color1()
{
    static const int32_t id = Engine::Shader::PropertyToID(Engine::ShaderProperties::COLOR);
    return id;
}

Engine::Material* NavMeshRenderer::DefaultMaterial()
{
    if (!s_defaultMaterial)
    {
        s_defaultMaterial =
            std::make_unique<Engine::Material>(Engine::Shader::Find("Hidden/Internal-Colored"));
        s_defaultMaterial->SetName(DEFAULT_MATERIAL_NAME);
    }
    return s_defaultMaterial.get();
}

void NavMeshRenderer::OnEnable()
{
    // The returned handle is kept because OnDisable needs it to unsubscribe. Changes missed while
    // disabled are caught up by the Initialise call on the next enable.
    m_meshChangedListener =
        Engine::NavMesh::MeshChanged().Subscribe(this, &NavMeshRenderer::OnNavMeshChanged);
    Initialise();
}

void NavMeshRenderer::OnDisable()
{
    Engine::NavMesh::MeshChanged().Unsubscribe(m_meshChangedListener);
    m_meshChangedListener = {};
}

void NavMeshRenderer::OnDestroy()
{
    // The filter holds only a raw pointer to the mesh owned here, so it is detached before the
    // mesh is freed. A filter showing some other mesh is left alone.
    if (Engine::MeshFilter* filter = GetGameObject()->GetComponent<Engine::MeshFilter>();
        filter && filter->SharedMesh() == m_navMesh.get())
        filter->SetSharedMesh(nullptr);
    m_navMesh.reset();
}

void NavMeshRenderer::Initialise()
{
    m_materialPropertyBlock.Clear();
    GenerateNavMesh();
    // Order of preference: a material already set through SetSharedMaterial, then the authored
    // one, then the shared default. The choice sticks, so enabling again does not replace it.
    if (!m_material)
        m_material = m_authoredMaterial.Get();
    if (!m_material)
        m_material = DefaultMaterial();
}

void NavMeshRenderer::GenerateNavMesh()
{
    GenerateNavMesh(Engine::NavMesh::CalculateTriangulation());
}

void NavMeshRenderer::GenerateNavMesh(const Engine::NavMeshTriangulation& triangulation)
{
    const size_t vertexCount = triangulation.vertices.size();
    // Direct lookup from area to sub-mesh, with -1 for an area not seen yet.
    std::array<int32_t, AREA_COUNT> subMeshOfArea;
    subMeshOfArea.fill(-1);
    m_subMeshIndexAreaMap.clear();
    // Only the inner lists are emptied, so their memory is reused. The outer list never shrinks
    // and may hold more lists than there are areas now.
    for (std::vector<uint32_t>& list : m_areaTriangles)
        list.clear();
    // Three indices make a triangle and each needs an area: 10 indices with 4 areas give 3
    // triangles, and the spare index is ignored.
    const size_t triangleCount = std::min(triangulation.indices.size() / 3, triangulation.areas.size());
    for (size_t t = 0; t < triangleCount; ++t)
    {
        const int32_t* corner = &triangulation.indices[t * 3];
        bool inside = true;
        for (int c = 0; c < 3; ++c)
            inside = inside && corner[c] >= 0 && static_cast<size_t>(corner[c]) < vertexCount;
        if (!inside)
            continue;
        const int32_t area = triangulation.areas[t];
        int32_t subMesh = area >= 0 && area < AREA_COUNT ? subMeshOfArea[static_cast<size_t>(area)] : -1;
        if (subMesh < 0)
        {
            // Areas outside 0..31 are rare: a short search among the areas already seen.
            for (size_t k = 0; k < m_subMeshIndexAreaMap.size() && subMesh < 0; ++k)
                if (m_subMeshIndexAreaMap[k] == area)
                    subMesh = static_cast<int32_t>(k);
        }
        // First triangle of this area, so it opens the next sub-mesh. Areas 3, 0, 3 produce the
        // map {3, 0}, with the first and third triangles together in sub-mesh 0.
        if (subMesh < 0)
        {
            subMesh = static_cast<int32_t>(m_subMeshIndexAreaMap.size());
            m_subMeshIndexAreaMap.push_back(area);
            if (area >= 0 && area < AREA_COUNT)
                subMeshOfArea[static_cast<size_t>(area)] = subMesh;
            if (m_areaTriangles.size() <= static_cast<size_t>(subMesh))
                m_areaTriangles.emplace_back();
        }
        std::vector<uint32_t>& list = m_areaTriangles[static_cast<size_t>(subMesh)];
        for (int c = 0; c < 3; ++c)
            list.push_back(static_cast<uint32_t>(corner[c]));
    }

    // The mesh object is created once and refilled afterwards, so the pointer given to the filter
    // stays valid across regenerations.
    if (!m_navMesh)
    {
        m_navMesh = std::make_unique<Engine::Mesh>(MESH_NAME);
        if (Engine::MeshFilter* filter = GetGameObject()->GetComponent<Engine::MeshFilter>())
            filter->SetSharedMesh(m_navMesh.get());
    }
    // Emptied first, so that no old triangle is left pointing past a shorter new vertex list.
    m_navMesh->Clear();
    m_navMesh->SetVertices(triangulation.vertices);
    m_navMesh->SetSubMeshCount(static_cast<int32_t>(m_subMeshIndexAreaMap.size()));
    // Counts by the area map, not by m_areaTriangles, which can hold unused lists from an earlier
    // generation.
    for (size_t k = 0; k < m_subMeshIndexAreaMap.size(); ++k)
        m_navMesh->SetTriangles(m_areaTriangles[k], static_cast<int32_t>(k));
}

void NavMeshRenderer::Update()
{
    if (!m_material || !m_navMesh)
        return;
    for (size_t k = 0; k < m_subMeshIndexAreaMap.size(); ++k)
    {
        // The colour is looked up on each update, so SetAreaColor takes effect without
        // regenerating the mesh.
        m_materialPropertyBlock.SetColor(Color1(), ColorOfArea(m_subMeshIndexAreaMap[k]));
        Engine::Graphics::DrawMesh(m_navMesh.get(), Engine::Matrix4x4(1.0f), m_material,
                                   GetGameObject()->Layer(), nullptr, static_cast<int32_t>(k),
                                   &m_materialPropertyBlock);
    }
}

} // namespace MWGameplay
