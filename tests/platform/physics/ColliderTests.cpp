/*
 * Builds colliders on objects, then asks the physics world through overlap probes, a ray or a
 * falling body what space they occupy. The parameterised shape cases carry a build function plus
 * one point inside and one outside, and a single test body runs them all. The mesh tests share a
 * fixture whose helper makes a known good floor, which the bad-data cases then overwrite. Most
 * queries run straight after the collider is set up, with no call to Steps, so adding a component
 * and changing its fields must take effect at once; a Transform change on a static collider is
 * checked after a step.
 */
#include "PhysicsFixture.h"

using namespace PhysicsTesting;

namespace
{

// Each collider sits at the origin; probes are tiny spheres, so they report whether a point is
// inside the shape.
struct ShapeCase
{
    // Becomes the suffix of the generated test name, so GoogleTest needs it to be unique within
    // the suite and free of spaces and punctuation.
    const char* name;
    // Runs on a bare object already placed at the origin, so it can change the Transform before or
    // after adding the collider.
    std::function<void(GameObject*)> build;
    Vector3 inside;
    Vector3 outside;
};

class ShapeTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase>
{
};

// The probe has a radius of 0.01, so a case's points must lie further than that from the surface
// to give a clear answer. Expecting exactly one hit also shows that the shape is not reported
// twice.
TEST_P(ShapeTest, TheShapeCoversWhatItsFieldsAndScaleSay)
{
    GameObject* object = Object("Shape", Vector3(0.0f));
    GetParam().build(object);
    EXPECT_EQ(Overlap(GetParam().inside, 0.01f).size(), 1u);
    EXPECT_TRUE(Overlap(GetParam().outside, 0.01f).empty());
}

// The height is the full length, round caps included: 4 with a radius of 0.5 reaches 2 from the
// origin, and the cap centres sit 1.5 out. Directions 0, 1 and 2 select X, Y and Z.
void Capsule(GameObject* o, int32_t direction)
{
    auto* capsule = o->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(4.0f);
    capsule->SetDirection(direction);
}

// In CapsuleCapsAreRound the upper cap is centred at y = 1.5. The inside point is sqrt(0.3² +
// 0.2²) = 0.36 from it, within the radius of 0.5, while the outside point is sqrt(0.45² + 0.4²) =
// 0.60 away. A flat-ended cylinder would contain both, so the second point is what proves the
// rounding.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(ShapeCase{"CapsuleAlongX", [](GameObject* o) { Capsule(o, 0); }, Vector3(1.9f, 0, 0),
                                Vector3(0, 1.9f, 0)},
                      ShapeCase{"CapsuleAlongY", [](GameObject* o) { Capsule(o, 1); }, Vector3(0, 1.9f, 0),
                                Vector3(1.9f, 0, 0)},
                      ShapeCase{"CapsuleAlongZ", [](GameObject* o) { Capsule(o, 2); }, Vector3(0, 0, 1.9f),
                                Vector3(0, 1.9f, 0)},
                      ShapeCase{"CapsuleCapsAreRound", [](GameObject* o) { Capsule(o, 1); },
                                Vector3(0.3f, 1.7f, 0), Vector3(0.45f, 1.9f, 0)},
                      ShapeCase{"BoxCentreOffset",
                                [](GameObject* o)
                                { o->AddComponent<BoxCollider>()->SetCenter(Vector3(2, 0, 0)); },
                                Vector3(2.4f, 0, 0), Vector3(0, 0, 0)},
                      ShapeCase{"BoxScaledAndTurned",
                                [](GameObject* o)
                                {
                                    // Scaling X by 4 gives the unit box a half-length of 2, and
                                    // the quarter turn about Y lays that length along Z. So 1.9 on
                                    // Z is inside, and 1.9 on X is beyond the half-width of 0.5.
                                    o->GetTransform()->SetLocalScale(Vector3(4, 1, 1));
                                    o->GetTransform()->SetEulerAngles(Vector3(0, 90, 0));
                                    o->AddComponent<BoxCollider>();
                                },
                                Vector3(0, 0, 1.9f), Vector3(1.9f, 0, 0)},
                      ShapeCase{"SphereTakesTheLargestScale",
                                [](GameObject* o)
                                {
                                    // The probes lie on X, whose own scale is 1, so they can tell
                                    // the largest scale from the local one: 0.5 * 3 = 1.5 falls
                                    // between 1.4 and 1.6.
                                    o->GetTransform()->SetLocalScale(Vector3(1, 3, 1));
                                    o->AddComponent<SphereCollider>();
                                },
                                Vector3(1.4f, 0, 0), Vector3(1.6f, 0, 0)},
                      ShapeCase{"SphereResizedWhileInTheWorld",
                                [](GameObject* o) { o->AddComponent<SphereCollider>()->SetRadius(2.0f); },
                                Vector3(1.9f, 0, 0), Vector3(2.1f, 0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

// The probe at x = 1.5 misses the unit box, which ends at 0.5, and hits once a scale of 4 moves
// that face to 2. No query is made between the scaling and the step, so the test sets no rule for
// that moment.
TEST_F(PhysicsTest, ScalingAStaticColliderAfterItJoinedReshapesItAtTheNextStep)
{
    GameObject* object = Object("Shape", Vector3(0.0f));
    object->AddComponent<BoxCollider>();
    ASSERT_TRUE(Overlap(Vector3(1.5f, 0.0f, 0.0f), 0.01f).empty());
    object->GetTransform()->SetLocalScale(Vector3(4.0f));
    Steps(1);
    EXPECT_EQ(Overlap(Vector3(1.5f, 0.0f, 0.0f), 0.01f).size(), 1u);
}

class MeshTest : public PhysicsTest
{
protected:
    // A 10 x 10 floor at y = 0, two triangles.
    MeshCollider* Floor(GameObject* object)
    {
        auto* mesh = object->AddComponent<MeshCollider>();
        // The index order makes both triangles face up: for the first, (v2 - v0) x (v1 - v0)
        // points along +Y. The raycast test relies on this when it expects a normal of +1 in y.
        mesh->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
        return mesh;
    }
};

TEST_F(MeshTest, AStaticTriangleMeshAnswersQueriesAndCarriesBodies)
{
    MeshCollider* floor = Floor(Object("Floor", Vector3(0.0f)));
    ASSERT_TRUE(floor->IsInWorld());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(1.0f, 5.0f, 2.0f), Vector3(0.0f, -1.0f, 0.0f), hit));
    EXPECT_EQ(hit.collider, floor);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    // Either triangle is accepted, so the test does not depend on how the quad is split.
    EXPECT_TRUE(hit.triangleIndex == 0 || hit.triangleIndex == 1);
    // A probe of radius 0.5 centred at 0.3 dips 0.2 below the floor, at 0.6 it stops 0.1 above,
    // and at x = 6 it ends 0.5 short of the edge at x = 5.
    EXPECT_EQ(Overlap(Vector3(1.0f, 0.3f, 1.0f), 0.5f).size(), 1u);
    EXPECT_TRUE(Overlap(Vector3(1.0f, 0.6f, 1.0f), 0.5f).empty());
    EXPECT_TRUE(Overlap(Vector3(6.0f, 0.0f, 0.0f), 0.5f).empty());

    GameObject* crate = Object("Crate", Vector3(0.0f, 2.0f, 0.0f));
    AddBox(crate, Vector3(1.0f));
    AddBody(crate);
    Steps(100);
    EXPECT_NEAR(crate->GetTransform()->Position().y, 0.5f, 0.05f);
}

// The body is added before the mesh, so the collider already belongs to a body when its triangles
// arrive. That is the state in which a mesh not marked convex has to log an error.
TEST_F(MeshTest, AMeshOnABodyUsesItsHullAndSaysSoUnlessConvex)
{
    GameObject* rock = Object("Rock", Vector3(0.0f, 3.0f, 0.0f));
    AddBody(rock);
    auto* mesh = rock->AddComponent<MeshCollider>();
    // A tetrahedron, authored as open triangles.
    mesh->SetMesh({{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0, 0, 0.5f}, {0, 1, 0}},
                  {0, 1, 2, 0, 1, 3, 1, 2, 3, 2, 0, 3});
    EXPECT_TRUE(m_log.Contains(LogSeverity::ERROR, "MeshCollider on 'Rock'"));
    EXPECT_TRUE(m_log.Contains("convex"));
    // Clearing here makes the error count below cover SetConvex alone and not the message just
    // checked.
    m_log.Clear();
    mesh->SetConvex(true);
    EXPECT_EQ(m_log.Count(LogSeverity::ERROR), 0u);
    ASSERT_TRUE(mesh->IsInWorld());

    // The ground is 1 thick and centred at -0.5, which puts its top at y = 0. The rock's origin
    // lies in its base, so it should come to rest at 0 and not at half its height.
    Wall("Ground", Vector3(0.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 20.0f));
    Steps(150);
    EXPECT_NEAR(rock->GetTransform()->Position().y, 0.0f, 0.05f); // rests on its flat base
}

struct BadMesh
{
    const char* name;
    std::vector<Vector3> vertices;
    std::vector<int32_t> indices;
    const char* message;
};

class BadMeshTest : public MeshTest, public ::testing::WithParamInterface<BadMesh>
{
};

// Floor first installs a good mesh, so the bad data has to take a collider out of the world, not
// merely stop it from joining. The empty overlap confirms that the old triangles went with it.
TEST_P(BadMeshTest, BadMeshDataIsReportedAndKeepsTheColliderOut)
{
    MeshCollider* mesh = Floor(Object("Floor", Vector3(0.0f)));
    mesh->SetMesh(GetParam().vertices, GetParam().indices);
    EXPECT_TRUE(m_log.Contains(LogSeverity::ERROR, "MeshCollider on 'Floor'"));
    EXPECT_TRUE(m_log.Contains(GetParam().message)) << "log: " << m_log.Entries().back().text;
    EXPECT_FALSE(mesh->IsInWorld());
    EXPECT_TRUE(Overlap(Vector3(0.0f), 1.0f).empty());

    Floor(mesh->GetGameObject()); // a second, good collider on the object is unaffected
    EXPECT_EQ(Overlap(Vector3(0.0f), 1.0f).size(), 1u);
}

// Each message is a fragment that must appear in the log; the last three name the offending
// element. With three vertices the valid indices are 0 to 2, so 3 is the first one past the end.
INSTANTIATE_TEST_SUITE_P(
    Data, BadMeshTest,
    ::testing::Values(
        BadMesh{"NoTriangles", {{0, 0, 0}}, {}, "m_indices is empty"},
        BadMesh{"CountNotTriples", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2, 0}, "multiple of 3"},
        BadMesh{"IndexOutOfRange", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}, "m_indices[2] = 3"},
        BadMesh{"NegativeIndex", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, -1, 2}, "m_indices[1] = -1"},
        BadMesh{"NotFinite",
                {{0, 0, 0}, {1, std::nanf(""), 0}, {0, 0, 1}},
                {0, 1, 2},
                "m_vertices[1] is not finite"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
