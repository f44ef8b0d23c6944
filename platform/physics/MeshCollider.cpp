/*
 * Turns an indexed triangle list into a Bullet collision shape. New data arrives through Reflect,
 * SetMesh or SetConvex, which call ShapeChanged(); BuildShape later checks the data with Validate
 * and picks a convex hull or a triangle mesh. A hull keeps its own points, but a triangle mesh
 * points into m_shapeVertices, m_shapeIndices and m_meshInterface, so those members must stay
 * untouched while such a shape is in use.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/Log.h"
#include "platform/core/FiniteCheck.h"
#include "platform/scene/Fields.h"

#include <btBulletDynamicsCommon.h>

namespace Engine
{

namespace
{
// Hulls get a thin margin: Bullet grows a hull by its margin, and the default would fatten small
// meshes by 4 cm on every side.
constexpr float HULL_MARGIN = 0.005f;
} // namespace

MeshCollider::MeshCollider() = default;
// Defined here because the header only forward-declares btTriangleIndexVertexArray, and unique_ptr
// needs the complete type to delete it.
MeshCollider::~MeshCollider() = default;

void MeshCollider::Reflect(Fields& fields)
{
    Collider::Reflect(fields);
    fields.Field("m_vertices", m_vertices);
    fields.Field("m_indices", m_indices);
    bool convex = m_convex;
    fields.Field("m_convex", convex);
    // Writing the fields out changes nothing, so only a read asks for a new shape.
    if (fields.IsReading())
    {
        m_convex = convex;
        ShapeChanged();
    }
}

// Both lists are replaced before ShapeChanged(), so new indices are not checked against old
// vertices. Bad data is accepted here and refused in BuildShape.
void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int32_t> indices)
{
    m_vertices = std::move(vertices);
    m_indices = std::move(indices);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex)
{
    if (convex == m_convex)
        return;
    m_convex = convex;
    ShapeChanged();
}

// Stops at the first fault. The builders lean on these checks: BuildHull uses each index
// unchecked, and BuildTriangleMesh divides the index count by 3.
bool MeshCollider::Validate() const
{
    if (m_indices.empty() && m_vertices.empty())
        return false; // no mesh given yet (a collider added in code gets it next): nothing to report
    if (m_indices.empty())
    {
        Log::Error(Describe() + ": m_indices is empty; the mesh has no triangles");
        return false;
    }
    if (m_indices.size() % 3 != 0)
    {
        Log::Error(Describe() + ": m_indices has " + std::to_string(m_indices.size()) +
                   " entries, which is not a multiple of 3");
        return false;
    }
    // With 4 vertices the valid indices are 0 to 3, so a 4 is refused. Indices given without
    // vertices also end here.
    for (size_t i = 0; i < m_indices.size(); ++i)
        if (m_indices[i] < 0 || static_cast<size_t>(m_indices[i]) >= m_vertices.size())
        {
            Log::Error(Describe() + ": m_indices[" + std::to_string(i) +
                       "] = " + std::to_string(m_indices[i]) + " is outside the " +
                       std::to_string(m_vertices.size()) + " vertices");
            return false;
        }
    for (size_t i = 0; i < m_vertices.size(); ++i)
        if (!IsFinite(m_vertices[i]))
        {
            Log::Error(Describe() + ": m_vertices[" + std::to_string(i) + "] is not finite");
            return false;
        }
    return true;
}

std::shared_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale, bool forBody)
{
    if (!Validate())
        return nullptr;
    // Tested before forBody, so a mesh already marked convex gives its hull without the error
    // below.
    if (m_convex)
        return BuildHull(scale);
    if (forBody)
    {
        Log::Error(Describe() + ": a mesh that is part of a Rigidbody must be convex (m_convex); its convex "
                                "hull is used");
        return BuildHull(scale);
    }
    return BuildTriangleMesh(scale);
}

std::shared_ptr<btCollisionShape> MeshCollider::BuildHull(const Vector3& scale)
{
    auto hull = std::make_shared<btConvexHullShape>();
    // Only the vertices that triangles use belong to the hull, each once.
    std::vector<char> used(m_vertices.size(), 0);
    // A quad with indices 0, 1, 2, 0, 2, 3 marks four vertices and so adds four points, not six.
    for (int32_t index : m_indices)
        used[index] = 1;
    for (size_t i = 0; i < m_vertices.size(); ++i)
        if (used[i])
        {
            const Vector3 v = m_vertices[i] * scale;
            // The false puts off the bounding box update, which would otherwise run for each
            // point; recalcLocalAabb() below does it once.
            hull->addPoint(btVector3(v.x, v.y, v.z), false);
        }
    hull->recalcLocalAabb();
    hull->setMargin(HULL_MARGIN);
    return hull;
}

std::shared_ptr<btCollisionShape> MeshCollider::BuildTriangleMesh(const Vector3& scale)
{
    m_shapeVertices.clear();
    m_shapeVertices.reserve(m_vertices.size() * 3);
    for (const Vector3& vertex : m_vertices)
    {
        const Vector3 v = vertex * scale;
        m_shapeVertices.insert(m_shapeVertices.end(), {v.x, v.y, v.z});
    }
    // A private copy, so that a later SetMesh cannot free memory a live shape still reads.
    m_shapeIndices = m_indices;

    btIndexedMesh mesh;
    mesh.m_numTriangles = static_cast<int>(m_shapeIndices.size() / 3);
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m_shapeIndices.data());
    mesh.m_triangleIndexStride = 3 * sizeof(int32_t);
    mesh.m_numVertices = static_cast<int>(m_vertices.size());
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(m_shapeVertices.data());
    mesh.m_vertexStride = 3 * sizeof(float);
    mesh.m_indexType = PHY_INTEGER;
    mesh.m_vertexType = PHY_FLOAT;

    // The old shape (if any) is gone by now: the world drops it before asking for a new one.
    m_meshInterface = std::make_unique<btTriangleIndexVertexArray>();
    m_meshInterface->addIndexedMesh(mesh, PHY_INTEGER);
    // The shape holds only a raw pointer to the interface, and the interface only pointers to the
    // arrays.
    return std::make_shared<btBvhTriangleMeshShape>(m_meshInterface.get(), true);
}

} // namespace Engine
