/*
 * Resolves the mesh to draw by trying the assigned reference first and the built-in primitive
 * second, so clearing the assignment brings the primitive back.
 */
#include "platform/render/MeshFilter.h"

namespace Engine
{

void MeshFilter::Reflect(Fields& fields)
{
    Component::Reflect(fields);
    fields.Field("m_mesh", m_mesh);
    fields.Field("m_primitive", m_primitive);
}

Mesh* MeshFilter::SharedMesh() const
{
    if (Mesh* mesh = m_mesh.Get())
        return mesh;
    return Mesh::Primitive(m_primitive);
}

void MeshFilter::SetSharedMesh(Mesh* mesh)
{
    m_mesh.path.clear();
    m_mesh.id = mesh ? mesh->GetObjectId() : ObjectId{};
}

} // namespace Engine
