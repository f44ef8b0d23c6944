/*
 * Checks the built-in primitive meshes and the rules for editing a mesh by hand. Primitives are
 * measured through their bounds, and then each triangle is tested for winding and normal
 * direction. Hand-built meshes are given bad data to show that a refused change logs an error with
 * the mesh name and leaves vertices, indices and version as they were, while accepted vertices
 * update the bounds and may drop index lists.
 */
#include "support/TestWorld.h"

#include "platform/render/Mesh.h"

using namespace Engine;

namespace
{
class RenderMeshTest : public Squad::Testing::TestWorld
{
};

struct PrimitiveCase
{
    PrimitiveType type;
    Vector3 size;   // of the bounds
    Vector3 centre; // of the shape, for "outward"
};

TEST_F(RenderMeshTest, PrimitivesHaveTheEngineSizesAndFaceOutwards)
{
    // Flat shapes have no inside, so their centre is placed one unit behind the visible side: y =
    // -1 makes up the outward direction of the plane, z = 1 makes -Z that of the quad.
    const PrimitiveCase cases[] = {
        {PrimitiveType::CUBE, Vector3(1.0f), Vector3(0.0f)},
        {PrimitiveType::SPHERE, Vector3(1.0f), Vector3(0.0f)},
        {PrimitiveType::CAPSULE, Vector3(1.0f, 2.0f, 1.0f), Vector3(0.0f)},
        {PrimitiveType::CYLINDER, Vector3(1.0f, 2.0f, 1.0f), Vector3(0.0f)},
        {PrimitiveType::PLANE, Vector3(10.0f, 0.0f, 10.0f), Vector3(0.0f, -1.0f, 0.0f)},
        {PrimitiveType::QUAD, Vector3(1.0f, 1.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f)},
    };
    for (const PrimitiveCase& c : cases)
    {
        const Mesh* mesh = Mesh::Primitive(c.type);
        ASSERT_NE(mesh, nullptr);
        SCOPED_TRACE(mesh->Name());
        EXPECT_EQ(Mesh::Primitive(c.type), mesh); // built once
        const Vector3 size = mesh->GetBounds().Size();
        EXPECT_NEAR(size.x, c.size.x, 1e-4f);
        EXPECT_NEAR(size.y, c.size.y, 1e-4f);
        EXPECT_NEAR(size.z, c.size.z, 1e-4f);
        ASSERT_GT(mesh->TriangleCount(), 0u);
        // Clockwise front faces: (b - a) x (c - a) points away from the inside, and the vertex
        // normals agree with the faces.
        const std::vector<uint32_t>& t = mesh->Triangles();
        for (size_t i = 0; i < t.size(); i += 3)
        {
            const Vector3 a = mesh->Vertices()[t[i]], b = mesh->Vertices()[t[i + 1]],
                          d = mesh->Vertices()[t[i + 2]];
            const Vector3 face = glm::cross(b - a, d - a);
            // From the shape's centre to the middle of the triangle. This is a fair "outward"
            // because these shapes are convex.
            const Vector3 out = (a + b + d) / 3.0f - c.centre;
            // A triangle without area has a zero cross product and fails here too.
            ASSERT_GT(glm::dot(face, out), 0.0f) << "triangle " << i / 3;
            // Only the normal at the first corner is compared with the face.
            ASSERT_GT(glm::dot(face, mesh->Normals()[t[i]]), 0.0f) << "triangle " << i / 3;
        }
    }
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::NONE), nullptr);
}

TEST_F(RenderMeshTest, BadDataIsRefusedNamingTheMeshAndLeavesItUsable)
{
    Mesh mesh("Wall");
    mesh.SetVertices({Vector3(0, 0, 0), Vector3(0, 1, 0), Vector3(1, 0, 0)});
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2}));
    // Taken after the valid setup, so any refused change that still bumped the version would show.
    const uint32_t version = mesh.Version();

    struct Case
    {
        const char* what;
        std::function<bool()> change;
        const char* message;
    };
    // The changes run in order on the same mesh. Each must leave it untouched, or the next case
    // would start from other data. Three vertices allow indices 0 to 2, so 3 is the first bad one.
    const Case cases[] = {
        {"index past the vertices",
         [&] {
             return mesh.SetTriangles({0, 1, 3});
         },
         "index 3 is out of range"},
        {"not whole triangles",
         [&] {
             return mesh.SetTriangles({0, 1});
         },
         "not a whole number of triangles"},
        {"negative sub-mesh",
         [&] {
             return mesh.SetTriangles({0, 1, 2}, -1);
         },
         "negative"},
        {"colours of another length", [&] { return mesh.SetColors({Color::RED}); },
         "colors has 1 entries for 3"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Without this, a message from an earlier case could satisfy the checks.
        m_log.Clear();
        EXPECT_FALSE(c.change());
        EXPECT_TRUE(m_log.Contains(LogSeverity::ERROR, "Mesh 'Wall'"));
        EXPECT_TRUE(m_log.Contains(c.message));
    }
    EXPECT_EQ(mesh.Version(), version);
    EXPECT_EQ(mesh.Triangles(), (std::vector<uint32_t>{0, 1, 2}));

    m_log.Clear();
    // One NaN refuses the whole list, so the mesh keeps its three old vertices and does not take
    // the valid first one.
    mesh.SetVertices({Vector3(0.0f), Vector3(std::nanf(""), 0.0f, 0.0f)});
    EXPECT_TRUE(m_log.Contains(LogSeverity::ERROR, "finite"));
    EXPECT_EQ(mesh.VertexCount(), 3u);

    // Fewer vertices drop the index lists that no longer fit.
    mesh.SetVertices({Vector3(0.0f), Vector3(1.0f)});
    EXPECT_TRUE(mesh.Triangles().empty());
    EXPECT_GT(mesh.Version(), version);
    // A sub-mesh that was never set reads as an empty list.
    EXPECT_TRUE(mesh.Triangles(5).empty());
}

TEST_F(RenderMeshTest, BoundsAndNormalsFollowTheVertices)
{
    Mesh mesh("Ramp");
    mesh.SetVertices({Vector3(-1, 0, 0), Vector3(-1, 2, 4), Vector3(3, 0, 0)});
    mesh.SetTriangles({0, 1, 2});
    mesh.RecalculateNormals();
    // Bounds are taken per axis: the maximum has x from the third vertex and y and z from the
    // second, so no vertex lies there.
    EXPECT_EQ(mesh.GetBounds().Min(), Vector3(-1, 0, 0));
    EXPECT_EQ(mesh.GetBounds().Max(), Vector3(3, 2, 4));
    const Vector3 n = mesh.Normals()[0];
    EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
    // The edges from vertex 0 give (0, 2, 4) x (4, 0, 0) = (0, 16, -8). The dot product of two
    // unit vectors is 1 only when they point the same way, so a flipped normal would give -1.
    EXPECT_NEAR(glm::dot(n, glm::normalize(glm::cross(Vector3(0, 2, 4), Vector3(4, 0, 0)))), 1.0f, 1e-5f);
}

} // namespace
