#pragma once
// Triangle geometry: positions, optional normals, vertex colours and texture coordinates, and
// one or more sub-meshes (index lists, 32-bit, three per triangle, front faces wound clockwise
// as seen from outside). Each sub-mesh is drawn with the renderer's material of the same index.
//
// Every change bumps Version(), which tells backends to upload again; bounds are recomputed on
// every change of the vertices. Bad data (an index out of range, a count that is not a multiple
// of three, attribute lists of another length than the vertices) is refused with an error
// naming the mesh, and the mesh keeps its previous data.
//
// Built-in meshes (Mesh::Primitive) follow the engine's sizes: a unit cube, a sphere of
// diameter 1, a capsule 2 high and 1 wide, a cylinder 2 high and 1 wide, a 10 x 10 plane facing
// up and a 1 x 1 quad facing -Z (towards a camera looking along +Z).

#include "platform/core/Color.h"
#include "platform/core/MathTypes.h"
#include "platform/physics/Bounds.h"
#include "platform/render/GpuResource.h"
#include "platform/render/PrimitiveType.h"
#include "platform/scene/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{

class Fields;

class Mesh final : public Object
{
public:
    Mesh();
    explicit Mesh(std::string name);
    ~Mesh() override;

    // The built-in mesh of a kind; process-wide and never destroyed. Null for NONE.
    static Mesh* Primitive(PrimitiveType type);

    // Authored meshes: vertices, normals, colours, uvs and the sub-meshes' indices.
    void Reflect(Fields& fields);

    void Clear();
    // Replaces the positions. Other attributes of another length are dropped, and so are index
    // lists that no longer fit.
    void SetVertices(std::vector<Vector3> vertices);
    bool SetNormals(std::vector<Vector3> normals);
    bool SetColors(std::vector<Color> colors);
    bool SetUVs(std::vector<Vector2> uvs);
    // Sets one sub-mesh's triangles (growing the sub-mesh count if needed).
    bool SetTriangles(std::vector<uint32_t> indices, int32_t subMesh = 0);
    void SetSubMeshCount(int32_t count);

    const std::vector<Vector3>& Vertices() const { return m_vertices; }
    const std::vector<Vector3>& Normals() const { return m_normals; }
    const std::vector<Color>& Colors() const { return m_colors; }
    const std::vector<Vector2>& UVs() const { return m_uvs; }
    int32_t SubMeshCount() const { return static_cast<int32_t>(m_subMeshes.size()); }
    // The indices of a sub-mesh (empty for an index out of range).
    const std::vector<uint32_t>& Triangles(int32_t subMesh = 0) const;
    size_t VertexCount() const { return m_vertices.size(); }
    size_t TriangleCount() const;

    // Per-vertex normals as the area-weighted mean of the faces around each vertex.
    void RecalculateNormals();
    const Bounds& GetBounds() const { return m_bounds; }
    uint32_t Version() const { return m_version; }

    // The backend's upload of this mesh (see GpuResource).
    GpuResource* GetGpuResource() const { return m_gpu.get(); }
    void SetGpuResource(std::unique_ptr<GpuResource> resource) const { m_gpu = std::move(resource); }

private:
    bool AttributeFits(size_t count, const char* attribute) const;
    void Changed();
    void RecalculateBounds();

    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_normals;
    std::vector<Color> m_colors;
    std::vector<Vector2> m_uvs;
    std::vector<std::vector<uint32_t>> m_subMeshes;
    Bounds m_bounds;
    uint32_t m_version = 1;
    mutable std::unique_ptr<GpuResource> m_gpu;
};

} // namespace Engine
