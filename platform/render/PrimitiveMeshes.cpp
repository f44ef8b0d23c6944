/*
 * Builds the built-in meshes in code. Each shape function fills a local MeshBuilder with
 * positions, uvs and indices, and Finish moves them into a new Mesh that the caller owns. Round
 * shapes go through RevolveBands and Disc, flat faces through MeshBuilder::Quad. Both end in
 * MeshBuilder::Triangle, which settles the winding from an outward hint, so a shape need not care
 * which way its corners run. Vertices must be added before the triangles that index them.
 */
#include "platform/render/PrimitiveMeshes.h"

#include "platform/core/Mathf.h"

#include <functional>
#include <vector>

namespace Engine
{

namespace
{
// Collects vertices and triangles, then hands them to a mesh.
struct MeshBuilder
{
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;

    uint32_t Add(const Vector3& position, const Vector2& uv)
    {
        vertices.push_back(position);
        uvs.push_back(uv);
        return static_cast<uint32_t>(vertices.size() - 1);
    }

    // Adds a triangle wound clockwise as seen from the side `outward` points to.
    void Triangle(uint32_t a, uint32_t b, uint32_t c, const Vector3& outward)
    {
        // Points to the outward side when a, b, c already have the wanted winding; its length is
        // twice the triangle's area.
        const Vector3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // An exact zero test would miss the top pole, where the sine of a rounded pi is tiny but
        // not zero.
        if (glm::dot(face, face) < 1e-14f)
            return; // degenerate (at a pole)
        if (glm::dot(face, outward) < 0.0f)
            std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }

    // A quad a-b-c-d (in order around its edge) facing `outward`.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, const Vector3& outward)
    {
        Triangle(a, b, c, outward);
        Triangle(a, c, d, outward);
    }

    // Moves the vectors out, so call it once, as the last step. Normals come after the triangles
    // because they are worked out from them.
    std::unique_ptr<Mesh> Finish(const char* name)
    {
        auto mesh = std::make_unique<Mesh>(name);
        mesh->SetVertices(std::move(vertices));
        mesh->SetUVs(std::move(uvs));
        mesh->SetTriangles(std::move(indices));
        mesh->RecalculateNormals();
        return mesh;
    }
};

Vector3 Centroid(const MeshBuilder& b, uint32_t i, uint32_t j, uint32_t k)
{
    return (b.vertices[i] + b.vertices[j] + b.vertices[k]) / 3.0f;
}

Vector3 RoundPoint(float angle, float radius, float y)
{
    return Vector3(std::sin(angle) * radius, y, std::cos(angle) * radius);
}

// Rings of a surface of revolution, from bottom to top, joined into bands. `profile` gives
// (radius, height) for ring r of `rings`; `centreOf` the point the band's faces turn away from.
void RevolveBands(MeshBuilder& b, int32_t rings, const std::function<Vector2(int32_t)>& profile,
                  const std::function<Vector3(const Vector3&)>& outwardAt)
{
    const int32_t segments = PrimitiveMeshes::ROUND_SEGMENTS;
    const uint32_t first = static_cast<uint32_t>(b.vertices.size());
    for (int32_t r = 0; r <= rings; ++r)
    {
        const Vector2 rh = profile(r);
        // One vertex more than there are segments: the last repeats the first's place with u = 1
        // instead of 0, so the texture does not run backwards across the seam.
        for (int32_t s = 0; s <= segments; ++s)
        {
            const float angle = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            b.Add(RoundPoint(angle, rh.x, rh.y),
                  Vector2(static_cast<float>(s) / segments, static_cast<float>(r) / rings));
        }
    }
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (int32_t r = 0; r < rings; ++r)
        for (int32_t s = 0; s < segments; ++s)
        {
            // With 16 segments the stride is 17, so r = 1, s = 2 gives a = first + 19 and, one
            // ring up, c = first + 36.
            const uint32_t a = first + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(s);
            const uint32_t c = a + stride;
            // Where a ring shrinks to a pole, one of the two triangles has no area and Triangle
            // drops it: the first at the bottom, the second at the top.
            b.Triangle(a, a + 1, c + 1, outwardAt(Centroid(b, a, a + 1, c + 1)));
            b.Triangle(a, c + 1, c, outwardAt(Centroid(b, a, c + 1, c)));
        }
}

// A fan around a centre vertex, with a rim of its own because its uvs differ from a band's.
void Disc(MeshBuilder& b, float radius, float y, const Vector3& outward)
{
    const int32_t segments = PrimitiveMeshes::ROUND_SEGMENTS;
    const uint32_t centre = b.Add(Vector3(0.0f, y, 0.0f), Vector2(0.5f));
    const uint32_t first = static_cast<uint32_t>(b.vertices.size());
    for (int32_t s = 0; s < segments; ++s)
    {
        const float angle = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
        b.Add(RoundPoint(angle, radius, y),
              Vector2(0.5f + std::sin(angle) * 0.5f, 0.5f + std::cos(angle) * 0.5f));
    }
    for (int32_t s = 0; s < segments; ++s)
    {
        const uint32_t i = first + static_cast<uint32_t>(s);
        // Wraps to close the fan: at s = 15, j is the first rim vertex again.
        const uint32_t j = first + static_cast<uint32_t>((s + 1) % segments);
        b.Triangle(centre, i, j, outward);
    }
}
} // namespace

std::unique_ptr<Mesh> PrimitiveMeshes::Build(PrimitiveType type)
{
    switch (type)
    {
    case PrimitiveType::CUBE:
        return Cube();
    case PrimitiveType::SPHERE:
        return Sphere();
    case PrimitiveType::CAPSULE:
        return Capsule();
    case PrimitiveType::CYLINDER:
        return Cylinder();
    case PrimitiveType::PLANE:
        return Plane();
    case PrimitiveType::QUAD:
        return Quad();
    case PrimitiveType::NONE:
        break;
    }
    // Reached for NONE and for a number outside the enum.
    return nullptr;
}

std::unique_ptr<Mesh> PrimitiveMeshes::Cube()
{
    MeshBuilder b;
    const Vector3 axes[3] = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)};
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f})
        {
            const Vector3 n = axes[axis] * sign;
            // For axis 0 the face spans y and z. Opposite faces share u and v, so the negative one
            // is listed the wrong way round until Quad turns it.
            const Vector3 u = axes[(axis + 1) % 3] * 0.5f;
            const Vector3 v = axes[(axis + 2) % 3] * 0.5f;
            const Vector3 c = n * 0.5f;
            const uint32_t i0 = b.Add(c - u - v, Vector2(0, 0));
            const uint32_t i1 = b.Add(c + u - v, Vector2(1, 0));
            const uint32_t i2 = b.Add(c + u + v, Vector2(1, 1));
            const uint32_t i3 = b.Add(c - u + v, Vector2(0, 1));
            b.Quad(i0, i1, i2, i3, n);
        }
    return b.Finish("Cube");
}

std::unique_ptr<Mesh> PrimitiveMeshes::Sphere()
{
    MeshBuilder b;
    RevolveBands(
        b, SPHERE_RINGS,
        [](int32_t r)
        {
            // r = 0 gives radius 0 at y = -0.5, r = 5 the equator with radius 0.5, r = 10 the top.
            const float polar = Mathf::PI * static_cast<float>(r) / SPHERE_RINGS; // 0 at the bottom
            return Vector2(std::sin(polar) * 0.5f, -std::cos(polar) * 0.5f);
        },
        [](const Vector3& p) { return p; });
    return b.Finish("Sphere");
}

std::unique_ptr<Mesh> PrimitiveMeshes::Capsule()
{
    MeshBuilder b;
    // Two half spheres of radius 0.5 centred at y = -0.5 and y = +0.5, joined by a band.
    const int32_t rings = 2 * CAP_RINGS + 1;
    // Faces turn away from the nearest point on the line between the two sphere centres.
    RevolveBands(
        b, rings,
        [](int32_t r)
        {
            // Rings 0..4 form the lower half and 5..9 the upper. Rings 4 and 5 both get k = 4, the
            // full radius 0.5, at y = -0.5 and y = 0.5; the band between them is the straight
            // side.
            const bool top = r > CAP_RINGS;
            const int32_t k = top ? r - 1 : r; // 0..2*CAP_RINGS over the two halves
            const float polar = 0.5f * Mathf::PI * static_cast<float>(k) / CAP_RINGS;
            const float centre = top ? 0.5f : -0.5f;
            return Vector2(std::sin(polar) * 0.5f, centre - std::cos(polar) * 0.5f);
        },
        [](const Vector3& p) { return p - Vector3(0.0f, Mathf::Clamp(p.y, -0.5f, 0.5f), 0.0f); });
    return b.Finish("Capsule");
}

std::unique_ptr<Mesh> PrimitiveMeshes::Cylinder()
{
    MeshBuilder b;
    RevolveBands(
        b, 1, [](int32_t r) { return Vector2(0.5f, r == 0 ? -1.0f : 1.0f); },
        [](const Vector3& p) { return Vector3(p.x, 0.0f, p.z); });
    // The band is open at both ends; the discs close it.
    Disc(b, 0.5f, 1.0f, Vector3(0, 1, 0));
    Disc(b, 0.5f, -1.0f, Vector3(0, -1, 0));
    return b.Finish("Cylinder");
}

std::unique_ptr<Mesh> PrimitiveMeshes::Plane()
{
    MeshBuilder b;
    const uint32_t i0 = b.Add(Vector3(-5, 0, -5), Vector2(0, 0));
    const uint32_t i1 = b.Add(Vector3(5, 0, -5), Vector2(1, 0));
    const uint32_t i2 = b.Add(Vector3(5, 0, 5), Vector2(1, 1));
    const uint32_t i3 = b.Add(Vector3(-5, 0, 5), Vector2(0, 1));
    // As listed, the first triangle's normal points down (cross product y = -100), so Triangle
    // swaps two corners to turn it up.
    b.Quad(i0, i1, i2, i3, Vector3(0, 1, 0));
    return b.Finish("Plane");
}

std::unique_ptr<Mesh> PrimitiveMeshes::Quad()
{
    MeshBuilder b;
    const uint32_t i0 = b.Add(Vector3(-0.5f, -0.5f, 0), Vector2(0, 0));
    const uint32_t i1 = b.Add(Vector3(0.5f, -0.5f, 0), Vector2(1, 0));
    const uint32_t i2 = b.Add(Vector3(0.5f, 0.5f, 0), Vector2(1, 1));
    const uint32_t i3 = b.Add(Vector3(-0.5f, 0.5f, 0), Vector2(0, 1));
    b.Quad(i0, i1, i2, i3, Vector3(0, 0, -1));
    return b.Finish("Quad");
}

} // namespace Engine
