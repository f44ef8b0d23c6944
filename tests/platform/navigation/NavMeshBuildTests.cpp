// Building the navigation mesh from surfaces: what is walkable, what is cut out, where the mesh
// ends up when stages are placed and moved, and how bad authored data is reported.

#include "NavTestScene.h"

#include "platform/navigation/NavMesh.h"

#include <algorithm>
#include <set>

using namespace Engine;

namespace
{
class NavMeshBuildTest : public Squad::Testing::NavTestScene
{
protected:
    bool OnMesh(const Vector3& point, float within = 0.3f)
    {
        Vector3 hit;
        return NavMesh::SamplePosition(point, within, hit);
    }
};

TEST_F(NavMeshBuildTest, TriangulationCoversTheWalkablePlanesWithTheirAreaNumbers)
{
    GameObject* stage = MakeStage("Stage", Vector3(0.0f), Vector2(10.0f, 10.0f));
    // A second plane beside the first, authored as area 2.
    GameObject* side = GameObject::Create("Side");
    side->GetTransform()->SetParent(stage->GetTransform(), false);
    side->GetTransform()->SetLocalPosition(Vector3(10.0f, 0.0f, 0.0f));
    auto* plane = side->AddComponent<NavMeshGeometry>();
    plane->SetShape(NavMeshShape::PLANE);
    plane->SetSize(Vector3(10.0f, 0.0f, 10.0f));
    plane->SetArea(2);

    NavMeshTriangulation mesh = NavMesh::CalculateTriangulation();

    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    ASSERT_EQ(mesh.areas.size(), mesh.indices.size() / 3);
    for (int32_t index : mesh.indices)
        ASSERT_TRUE(index >= 0 && static_cast<size_t>(index) < mesh.vertices.size());
    EXPECT_EQ(std::set<int32_t>(mesh.areas.begin(), mesh.areas.end()), (std::set<int32_t>{0, 2}));
    // Eroded at the outer edges by the agent radius (and the ledge cell): x in [-5, 15] and z in
    // [-5, 5], less 0.5 to 0.8.
    Vector3 lo(1e9f), hi(-1e9f);
    for (const Vector3& v : mesh.vertices)
    {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    EXPECT_NEAR(lo.x, -4.35f, 0.2f);
    EXPECT_NEAR(hi.x, 14.35f, 0.2f);
    EXPECT_NEAR(lo.z, -4.35f, 0.2f);
    EXPECT_NEAR(hi.z, 4.35f, 0.2f);
    EXPECT_NEAR(hi.y, 0.0f, 0.05f);
    // The two areas meet: one walk crosses from one to the other.
    EXPECT_TRUE(OnMesh(Vector3(5.0f, 0.0f, 0.0f)));
}

TEST_F(NavMeshBuildTest, ObstacleBoxesAreCutOutWithTheAgentRadiusAroundThem)
{
    GameObject* stage = MakeStage("Stage", Vector3(0.0f), Vector2(20.0f, 20.0f), {0.5f});
    AddObstacle(stage, Vector3(0.0f, 0.5f, 0.0f), Vector3(4.0f, 1.0f, 2.0f));

    EXPECT_FALSE(OnMesh(Vector3(0.0f, 0.0f, 0.0f)));
    EXPECT_FALSE(OnMesh(Vector3(2.3f, 0.0f, 0.0f), 0.05f)); // inside the radius band
    EXPECT_TRUE(OnMesh(Vector3(3.0f, 0.0f, 0.0f), 0.05f));
    Vector3 hit;
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(0.0f, 0.0f, 0.2f), 3.0f, hit));
    EXPECT_GE(OutsideBox(hit, Vector3(0.0f), Vector3(4.0f, 1.0f, 2.0f)), 0.5f - 0.21f);
}

TEST_F(NavMeshBuildTest, SteepAndTallGeometryBlocksLevelGeometryCarries)
{
    GameObject* stage = MakeStage("Stage", Vector3(0.0f), Vector2(20.0f, 20.0f));
    auto addBox = [&](const Vector3& centre, const Vector3& size)
    {
        GameObject* box = GameObject::Create("Box");
        box->GetTransform()->SetParent(stage->GetTransform(), false);
        box->GetTransform()->SetLocalPosition(centre);
        box->AddComponent<NavMeshGeometry>()->SetSize(size);
    };
    addBox(Vector3(-5.0f, 1.5f, 0.0f), Vector3(2.0f, 3.0f, 6.0f)); // a wall: its top is out of reach
    addBox(Vector3(5.0f, 0.1f, 0.0f), Vector3(4.0f, 0.2f, 4.0f));  // a step up onto a platform

    NavMeshAgent* agent = MakeAgent("Walker", Vector3(0.0f, 0.0f, 0.0f));
    Frame();
    ASSERT_TRUE(agent->SetDestination(Vector3(5.0f, 0.2f, 0.0f)));
    ASSERT_GT(
        RunUntil([&] { return GroundDistance(PositionOf(agent), Vector3(5.0f, 0.0f, 0.0f)) < 0.2f; }, 300),
        0);
    EXPECT_NEAR(PositionOf(agent).y, 0.2f, 0.15f);

    // No floor inside the wall, and its top cannot be reached: the agent gets as near as the
    // floor goes, beside the wall.
    EXPECT_FALSE(OnMesh(Vector3(-5.0f, 0.0f, 0.0f)));
    ASSERT_TRUE(agent->SetDestination(Vector3(-5.0f, 3.0f, 0.0f)));
    RunUntil([&] { return false; }, 250);
    EXPECT_TRUE(agent->IsPathPartial());
    EXPECT_NEAR(PositionOf(agent).y, 0.0f, 0.05f);
    EXPECT_NEAR(std::abs(PositionOf(agent).x + 5.0f), 1.7f, 0.35f); // either side of the 2 m wall
}

TEST_F(NavMeshBuildTest, TheMeshIsBuiltWhereTheStageWasPlacedAndFollowsItWhenMoved)
{
    // Placed after the surface was enabled, in the same frame, as a stage root is on load.
    GameObject* stage = MakeStage("Stage", Vector3(0.0f), Vector2(10.0f, 10.0f));
    stage->GetTransform()->SetPosition(Vector3(100.0f, 0.0f, 0.0f));
    Frame();
    const int64_t builds = Navigation().GetStats().tileBuilds;
    EXPECT_TRUE(OnMesh(Vector3(100.0f, 0.0f, 0.0f)));
    EXPECT_FALSE(OnMesh(Vector3(0.0f, 0.0f, 0.0f)));
    // Only the tiles under the placed stage were built: 10 m fits within 2 x 2 tiles of 25.6 m.
    EXPECT_LE(builds, 4);

    stage->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, 40.0f));
    Frame();
    EXPECT_TRUE(OnMesh(Vector3(0.0f, 0.0f, 40.0f)));
    EXPECT_FALSE(OnMesh(Vector3(100.0f, 0.0f, 0.0f)));
}

TEST_F(NavMeshBuildTest, DisablingASurfaceRemovesItsPartAndEnablingBringsItBack)
{
    GameObject* first = MakeStage("First", Vector3(0.0f), Vector2(10.0f, 10.0f));
    MakeStage("Second", Vector3(60.0f, 0.0f, 0.0f), Vector2(10.0f, 10.0f));
    Frame();
    ASSERT_TRUE(OnMesh(Vector3(0.0f)));
    ASSERT_TRUE(OnMesh(Vector3(60.0f, 0.0f, 0.0f)));

    int changes = 0;
    auto listener = NavMesh::MeshChanged().Subscribe(Event<>::DelegateType([&changes] { ++changes; }));
    first->SetActive(false);
    Frame();
    EXPECT_FALSE(OnMesh(Vector3(0.0f)));
    EXPECT_TRUE(OnMesh(Vector3(60.0f, 0.0f, 0.0f)));
    EXPECT_EQ(changes, 1);

    first->SetActive(true);
    Frame();
    EXPECT_TRUE(OnMesh(Vector3(0.0f)));
    EXPECT_EQ(changes, 2);
    NavMesh::MeshChanged().Unsubscribe(listener);
}

TEST_F(NavMeshBuildTest, BadAuthoredDataIsReportedNamingTheObjectAndField)
{
    struct Case
    {
        const char* what;
        std::function<void(GameObject*)> author;
        const char* expected;
    };
    const Case cases[] = {
        {"cell size",
         [](GameObject* stage)
         {
             NavMeshBuildSettings s;
             s.cellSize = -1.0f;
             stage->GetComponent<NavMeshSurface>()->SetSettings(s);
         },
         "NavMeshSurface on 'Stage': m_cellSize"},
        {"empty radii",
         [](GameObject* stage)
         {
             NavMeshBuildSettings s;
             s.agentRadii.clear();
             stage->GetComponent<NavMeshSurface>()->SetSettings(s);
         },
         "NavMeshSurface on 'Stage': m_agentRadii is empty"},
        {"mesh index",
         [](GameObject* stage)
         {
             auto* mesh = stage->AddComponent<NavMeshGeometry>();
             mesh->SetShape(NavMeshShape::MESH);
             mesh->SetMesh({Vector3(0.0f), Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f)}, {0, 1, 7});
         },
         "NavMeshGeometry on 'Stage': m_indices[2] = 7 is out of range"},
        {"area", [](GameObject* stage) { stage->AddComponent<NavMeshGeometry>()->SetArea(99); },
         "NavMeshGeometry on 'Stage': m_area 99"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        World().Reset();
        World().SetClock(&m_clock);
        m_log.Clear();
        GameObject* stage = MakeStage("Stage", Vector3(0.0f), Vector2(10.0f, 10.0f));
        c.author(stage);
        Frame();
        EXPECT_TRUE(m_log.Contains(LogSeverity::ERROR, c.expected)) << c.expected;
        // The rest still builds.
        EXPECT_TRUE(OnMesh(Vector3(1.0f, 0.0f, 1.0f)));
    }
}

TEST_F(NavMeshBuildTest, ASecondSurfaceWithOtherSettingsIsWarnedAboutAndBuiltWithTheFirstOnes)
{
    MakeStage("First", Vector3(0.0f), Vector2(10.0f, 10.0f), {0.5f});
    MakeStage("Second", Vector3(10.0f, 0.0f, 0.0f), Vector2(10.0f, 10.0f), {0.3f, 1.0f});
    Frame();
    EXPECT_TRUE(
        m_log.Contains(LogSeverity::WARNING, "NavMeshSurface on 'Second': its build settings differ"));
    EXPECT_EQ(Navigation().Clearance().ClassCount(), 1);
    EXPECT_TRUE(OnMesh(Vector3(10.0f, 0.0f, 0.0f)));
}

} // namespace
