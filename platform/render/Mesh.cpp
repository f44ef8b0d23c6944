/*
 * Holds mesh geometry and guards its consistency: vertices are finite, each optional attribute is
 * empty or matches the vertex count, and every index points at a vertex. The setters check their
 * input and keep the old data when they refuse it, so the other methods can index without checks.
 * Vertices have to be set before the attributes and triangles that are measured against them.
 * Edits end in Changed, which refreshes the bounds and raises the version. Loading goes through
 * the same setters.
 */
#include "platform/render/Mesh.h"

#include "platform/core/Log.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/scene/Fields.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace Engine
{

namespace
{
// Gives Triangles something to return by reference when the sub-mesh does not exist.
const std::vector<uint32_t> NO_INDICES;

// A sub-mesh as authored: indices as plain integers.
struct SubMeshRecord
{
    std::vector<int32_t> m_indices;
    void Reflect(Fields& fields) { fields.Field("m_indices", m_indices); }
};
} // namespace

Mesh::Mesh() : Mesh("Mesh") {}

Mesh::Mesh(std::string name)
{
    SetName(std::move(name));
}

Mesh::~Mesh() = default;

Mesh* Mesh::Primitive(PrimitiveType type)
{
    // Each built-in mesh is made on first request and owned by this array, so callers share it and
    // must not delete it. A type outside 0 to 5 gives null.
    static std::array<std::unique_ptr<Mesh>, 6> s_builtIn;
    const int32_t index = static_cast<int32_t>(type);
    if (index < 0 || index >= static_cast<int32_t>(s_builtIn.size()))
        return nullptr;
    std::unique_ptr<Mesh>& slot = s_builtIn[static_cast<size_t>(index)];
    if (!slot)
        slot = PrimitiveMeshes::Build(type);
    return slot.get();
}

void Mesh::Reflect(Fields& fields)
{
    // The fields work on copies, so loaded data reaches the mesh only through the checked setters
    // below.
    std::vector<Vector3> vertices = m_vertices;
    std::vector<Vector3> normals = m_normals;
    std::vector<Color> colors = m_colors;
    std::vector<Vector2> uvs = m_uvs;
    std::vector<SubMeshRecord> subMeshes(m_subMeshes.size());
    for (size_t i = 0; i < m_subMeshes.size(); ++i)
        subMeshes[i].m_indices.assign(m_subMeshes[i].begin(), m_subMeshes[i].end());

    fields.Field("m_vertices", vertices);
    fields.Field("m_normals", normals);
    fields.Field("m_colors", colors);
    fields.Field("m_uvs", uvs);
    fields.Field("m_subMeshes", subMeshes);
    if (!fields.IsReading())
        return;

    Clear();
    // This comes first because the attributes and indices are checked against the vertex count. If
    // it is refused, the mesh has no vertices left after Clear.
    SetVertices(std::move(vertices));
    // An empty list means the attribute was not authored; passing it on would log a count
    // mismatch.
    if (!normals.empty())
        SetNormals(std::move(normals));
    if (!colors.empty())
        SetColors(std::move(colors));
    if (!uvs.empty())
        SetUVs(std::move(uvs));
    // Sizing up front keeps sub-mesh numbers as authored, even where a sub-mesh is empty or
    // refused.
    SetSubMeshCount(static_cast<int32_t>(subMeshes.size()));
    for (size_t i = 0; i < subMeshes.size(); ++i)
    {
        std::vector<uint32_t> indices;
        indices.reserve(subMeshes[i].m_indices.size());
        bool negative = false;
        for (int32_t value : subMeshes[i].m_indices)
        {
            // Cast to unsigned, -1 becomes 4294967295. SetTriangles would refuse that too, but
            // with a misleading number in the message, so the sign is noted here.
            negative |= value < 0;
            indices.push_back(static_cast<uint32_t>(value));
        }
        if (negative)
            Log::Error("Mesh '" + Name() + "': m_subMeshes[" + std::to_string(i) + "] has a negative index");
        else
            SetTriangles(std::move(indices), static_cast<int32_t>(i));
    }
    // Also covers authored normals that were refused for having the wrong count.
    if (m_normals.empty())
        RecalculateNormals();
}

void Mesh::Clear()
{
    m_vertices.clear();
    m_normals.clear();
    m_colors.clear();
    m_uvs.clear();
    m_subMeshes.clear();
    Changed();
}

void Mesh::SetVertices(std::vector<Vector3> vertices)
{
    for (const Vector3& v : vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
        {
            Log::Error("Mesh '" + Name() + "': vertices must be finite; the vertices are unchanged");
            return;
        }
    m_vertices = std::move(vertices);
    const size_t count = m_vertices.size();
    // With an unchanged count the attributes stay as they were, so normals do not follow moved
    // vertices until RecalculateNormals is called.
    if (m_normals.size() != count)
        m_normals.clear();
    if (m_colors.size() != count)
        m_colors.clear();
    if (m_uvs.size() != count)
        m_uvs.clear();
    // One index out of range empties its whole sub-mesh but keeps the slot. Going from 8 vertices
    // to 4, a sub-mesh using index 5 is emptied while one using 0 to 3 survives.
    for (std::vector<uint32_t>& indices : m_subMeshes)
        for (uint32_t index : indices)
            if (index >= count)
            {
                indices.clear();
                // Clearing the list invalidates the loop's iterators, so the loop must end here.
                break;
            }
    Changed();
}

bool Mesh::AttributeFits(size_t count, const char* attribute) const
{
    // An empty list fits only a mesh without vertices, so the attribute setters cannot be used to
    // remove an attribute from a filled mesh.
    if (count == m_vertices.size())
        return true;
    Log::Error("Mesh '" + Name() + "': " + attribute + " has " + std::to_string(count) + " entries for " +
               std::to_string(m_vertices.size()) + " vertices");
    return false;
}

bool Mesh::SetNormals(std::vector<Vector3> normals)
{
    if (!AttributeFits(normals.size(), "normals"))
        return false;
    m_normals = std::move(normals);
    Changed();
    return true;
}

bool Mesh::SetColors(std::vector<Color> colors)
{
    if (!AttributeFits(colors.size(), "colors"))
        return false;
    m_colors = std::move(colors);
    Changed();
    return true;
}

bool Mesh::SetUVs(std::vector<Vector2> uvs)
{
    if (!AttributeFits(uvs.size(), "uvs"))
        return false;
    m_uvs = std::move(uvs);
    Changed();
    return true;
}

// All checks run before anything is stored, so a refusal leaves the mesh and its version
// untouched. An empty list passes and empties the sub-mesh.
bool Mesh::SetTriangles(std::vector<uint32_t> indices, int32_t subMesh)
{
    const std::string where = "Mesh '" + Name() + "' sub-mesh " + std::to_string(subMesh);
    if (subMesh < 0)
    {
        Log::Error(where + ": the sub-mesh index is negative");
        return false;
    }
    if (indices.size() % 3 != 0)
    {
        Log::Error(where + ": " + std::to_string(indices.size()) +
                   " indices is not a whole number of triangles");
        return false;
    }
    for (uint32_t index : indices)
        if (index >= m_vertices.size())
        {
            Log::Error(where + ": index " + std::to_string(index) + " is out of range for " +
                       std::to_string(m_vertices.size()) + " vertices");
            return false;
        }
    // Setting sub-mesh 3 on a mesh that has one also creates 1 and 2, both empty.
    if (subMesh >= SubMeshCount())
        m_subMeshes.resize(static_cast<size_t>(subMesh) + 1);
    m_subMeshes[static_cast<size_t>(subMesh)] = std::move(indices);
    Changed();
    return true;
}

void Mesh::SetSubMeshCount(int32_t count)
{
    // Negative counts act as 0. Shrinking drops the last sub-meshes; growing adds empty ones.
    m_subMeshes.resize(static_cast<size_t>(std::max(count, 0)));
    Changed();
}

const std::vector<uint32_t>& Mesh::Triangles(int32_t subMesh) const
{
    if (subMesh < 0 || subMesh >= SubMeshCount())
        return NO_INDICES;
    return m_subMeshes[static_cast<size_t>(subMesh)];
}

size_t Mesh::TriangleCount() const
{
    size_t count = 0;
    for (const std::vector<uint32_t>& indices : m_subMeshes)
        count += indices.size() / 3;
    return count;
}

void Mesh::RecalculateNormals()
{
    // Each triangle adds its face vector to its three corners, so corners that share a vertex are
    // smoothed together. Triangles of area 3 and 1 add vectors of length 6 and 2, letting the
    // larger one dominate.
    std::vector<Vector3> normals(m_vertices.size(), Vector3(0.0f));
    for (const std::vector<uint32_t>& indices : m_subMeshes)
        for (size_t i = 0; i + 2 < indices.size(); i += 3)
        {
            const Vector3& a = m_vertices[indices[i]];
            const Vector3& b = m_vertices[indices[i + 1]];
            const Vector3& c = m_vertices[indices[i + 2]];
            // Clockwise front faces: (b - a) x (c - a) points out of the front (its length is
            // twice the area, which weights the mean).
            Vector3 face = glm::cross(b - a, c - a);
            normals[indices[i]] += face;
            normals[indices[i + 1]] += face;
            normals[indices[i + 2]] += face;
        }
    for (Vector3& n : normals)
    {
        float length = glm::length(n);
        // Vertices used by no triangle, or only by ones with no area, have no direction to
        // normalise; they point up, which avoids dividing by zero.
        n = length > 1e-12f ? n / length : Vector3(0.0f, 1.0f, 0.0f);
    }
    m_normals = std::move(normals);
    Changed();
}

void Mesh::RecalculateBounds()
{
    if (m_vertices.empty())
    {
        // Without vertices the loop below would leave the limits inverted, so the default bounds
        // are used.
        m_bounds = Bounds{};
        return;
    }
    Vector3 low(std::numeric_limits<float>::max());
    // The lowest float is the negated max, since min() is the smallest positive normal value.
    // Starting from inverted limits lets the first vertex set both.
    Vector3 high(-std::numeric_limits<float>::max());
    for (const Vector3& v : m_vertices)
    {
        low = glm::min(low, v);
        high = glm::max(high, v);
    }
    // Stored as the middle and half the size: x from -1 to 3 gives 1 and 2.
    m_bounds = Bounds{(low + high) * 0.5f, (high - low) * 0.5f};
}

void Mesh::Changed()
{
    RecalculateBounds();
    // Comparing a remembered version with this one shows whether the mesh was edited. A single
    // load can raise it several times, so only a difference has meaning, not its size.
    ++m_version;
}

} // namespace Engine
