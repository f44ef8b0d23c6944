/*
 * Feeds one object's authored shape into the navigation build input. Collect settles the area id
 * and the world matrix, then hands over a box, a plane or, through CollectMesh, a list of
 * triangles. Bad data is logged and clamped or skipped, so the rest of the shape still goes in.
 */
#include "platform/navigation/NavMeshGeometry.h"

#include "platform/core/Log.h"
#include "platform/navigation/NavInputGeometry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <string>

namespace Engine
{

// Nothing is checked here; indices are tested against the vertices each time CollectMesh runs.
void NavMeshGeometry::SetMesh(std::vector<Vector3> vertices, std::vector<int32_t> indices)
{
    m_vertices = std::move(vertices);
    m_indices = std::move(indices);
}

void NavMeshGeometry::Reflect(Fields& fields)
{
    Component::Reflect(fields);
    fields.Field("m_shape", m_shape);
    fields.Field("m_center", m_center);
    fields.Field("m_size", m_size);
    fields.Field("m_area", m_area);
    fields.Field("m_vertices", m_vertices);
    fields.Field("m_indices", m_indices);
}

void NavMeshGeometry::Collect(NavInputGeometry& geometry, int32_t maxArea) const
{
    const std::string& name = GetGameObject()->Name();
    int32_t area = m_area;
    // Clamping has to precede the cast to uint8_t, which would wrap: 300 would become 44. Only the
    // local copy changes, so m_area keeps its authored value and the error repeats on every call.
    if (area < 0 || area > maxArea)
    {
        area = std::clamp(area, 0, maxArea);
        Log::Error("NavMeshGeometry on '" + name + "': m_area " + std::to_string(m_area) +
                   " is outside [0, " + std::to_string(maxArea) + "] for this mesh's agent radii; using " +
                   std::to_string(area));
    }
    const Matrix4x4 localToWorld = GetTransform()->LocalToWorldMatrix();
    const auto areaId = static_cast<uint8_t>(area);
    switch (m_shape)
    {
    case NavMeshShape::BOX:
        geometry.AddBox(localToWorld, m_center, m_size, areaId);
        break;
    case NavMeshShape::PLANE:
        // A plane has no thickness, so m_size.y is ignored.
        geometry.AddPlane(localToWorld, m_center, Vector2(m_size.x, m_size.z), areaId);
        break;
    case NavMeshShape::MESH:
        CollectMesh(geometry, localToWorld, areaId);
        break;
    }
}

void NavMeshGeometry::CollectMesh(NavInputGeometry& geometry, const Matrix4x4& localToWorld,
                                  uint8_t area) const
{
    const std::string& name = GetGameObject()->Name();
    if (m_indices.size() % 3 != 0)
        Log::Error("NavMeshGeometry on '" + name + "': m_indices holds " + std::to_string(m_indices.size()) +
                   " entries, not a multiple of 3; the last " + std::to_string(m_indices.size() % 3) +
                   " are ignored");
    const auto vertexCount = static_cast<int32_t>(m_vertices.size());
    // Written as i + 2 because size() - 2 would wrap around for an empty list. With 7 indices it
    // runs for i = 0 and 3, and the seventh is ignored.
    for (size_t i = 0; i + 2 < m_indices.size(); i += 3)
    {
        bool inRange = true;
        // Goes on after a bad index, so each one in the triangle gets its own message.
        for (size_t k = i; k < i + 3; ++k)
            if (m_indices[k] < 0 || m_indices[k] >= vertexCount)
            {
                Log::Error("NavMeshGeometry on '" + name + "': m_indices[" + std::to_string(k) +
                           "] = " + std::to_string(m_indices[k]) + " is out of range (" +
                           std::to_string(vertexCount) + " vertices); that triangle is left out");
                inRange = false;
            }
        if (!inRange)
            continue;
        // Called only once all three indices have passed the range test. The w of 1 makes the
        // matrix's translation apply.
        auto world = [&](size_t k)
        { return Vector3(localToWorld * Vector4(m_vertices[static_cast<size_t>(m_indices[k])], 1.0f)); };
        geometry.AddTriangle(world(i), world(i + 1), world(i + 2), area);
    }
}

} // namespace Engine
