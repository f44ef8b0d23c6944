#pragma once
// Geometry a NavMeshSurface builds its navigation mesh from: a box, a plane or a triangle mesh,
// in this object's space. Faces level enough to stand on are walkable; steep ones block (so a
// tall box is a wall, a low one a platform). The area number tells walkable areas apart (for
// drawing); 0 is plain ground.

#include "platform/core/MathTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

#include <cstdint>
#include <vector>

namespace Engine
{

class NavInputGeometry;

enum class NavMeshShape : int32_t
{
    BOX = 0,
    PLANE = 1, // in the local x-z plane; m_size.x by m_size.z
    MESH = 2,  // m_vertices with three m_indices per triangle
};

template <> struct EnumNames<NavMeshShape>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {{"BOX", 0}, {"PLANE", 1}, {"MESH", 2}};
        return EnumTable{ENTRIES, 3};
    }
};

class NavMeshGeometry : public Component
{
public:
    NavMeshShape Shape() const { return m_shape; }
    void SetShape(NavMeshShape shape) { m_shape = shape; }
    const Vector3& Center() const { return m_center; }
    void SetCenter(const Vector3& center) { m_center = center; }
    const Vector3& Size() const { return m_size; }
    void SetSize(const Vector3& size) { m_size = size; }
    int32_t Area() const { return m_area; }
    void SetArea(int32_t area) { m_area = area; }
    const std::vector<Vector3>& Vertices() const { return m_vertices; }
    const std::vector<int32_t>& Indices() const { return m_indices; }
    void SetMesh(std::vector<Vector3> vertices, std::vector<int32_t> indices);

    void Reflect(Fields& fields) override;

    // Adds this geometry in world space. Bad data (an area above maxArea, an index out of
    // range) is reported naming the object and the field, and left out.
    void Collect(NavInputGeometry& geometry, int32_t maxArea) const;

private:
    void CollectMesh(NavInputGeometry& geometry, const Matrix4x4& localToWorld, uint8_t area) const;

    NavMeshShape m_shape = NavMeshShape::BOX;
    Vector3 m_center{0.0f};
    Vector3 m_size{1.0f};
    int32_t m_area = 0;
    std::vector<Vector3> m_vertices;
    std::vector<int32_t> m_indices;
};

} // namespace Engine
