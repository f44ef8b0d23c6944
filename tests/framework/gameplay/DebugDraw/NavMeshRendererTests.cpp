/*
 * Checks the component that turns a navigation mesh into a drawable one, with a sub-mesh for each
 * area and a colour for each sub-mesh. Some tests hand GenerateNavMesh a triangulation built by
 * hand and compare the resulting index lists and draws. Another lays down real surfaces and lets
 * the component pick them up by itself. The map from sub-mesh to area links the two halves:
 * geometry is grouped through it, and colours are looked up by area when a frame is drawn.
 */
#include "framework/gameplay/DebugDraw/NavMeshRenderer.h"

#include "platform/core/Quat.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "support/TestWorld.h"

#include <set>

namespace
{
using namespace Engine;
using MWGameplay::NavMeshRenderer;

class NavMeshRendererTests : public Squad::Testing::TestWorld
{
protected:
    // The MeshFilter goes on first because the renderer hands its generated mesh to the filter on
    // the same object.
    NavMeshRenderer* MakeRenderer()
    {
        GameObject* object = GameObject::Create("NavMeshDisplay");
        object->AddComponent<MeshFilter>();
        return object->AddComponent<NavMeshRenderer>();
    }

    // A walkable plane of `size` at `position`, of navigation area `area`, under a new surface.
    GameObject* MakeSurface(const Vector3& position, float size, int32_t area)
    {
        GameObject* root = GameObject::Create("Surface");
        root->GetTransform()->SetPosition(position);
        root->AddComponent<NavMeshSurface>()->SetSettings(NavMeshBuildSettings{});
        GameObject* ground = GameObject::Create("Ground");
        ground->GetTransform()->SetParent(root->GetTransform(), false);
        auto* plane = ground->AddComponent<NavMeshGeometry>();
        plane->SetShape(NavMeshShape::PLANE);
        plane->SetSize(Vector3(size, 0.0f, size));
        plane->SetArea(area);
        return root;
    }
};

TEST_F(NavMeshRendererTests, AreaColoursFollowTheirBits)
{
    struct Case
    {
        int32_t area;
        Color expected;
    };
    // Area 0 has a fixed colour. In the others the channels are multiples of 63: bit 0 lifts blue
    // from 63 to 189, bit 1 does the same for red, and with the six lowest bits set all three
    // channels reach 252. Alpha stays at one half.
    const Case cases[] = {
        {0, Color(0.0f, 0.75f, 1.0f, 0.5f)},
        {1, Color(63.0f / 255.0f, 63.0f / 255.0f, 189.0f / 255.0f, 0.5f)},
        {2, Color(189.0f / 255.0f, 63.0f / 255.0f, 63.0f / 255.0f, 0.5f)},
        {63, Color(252.0f / 255.0f, 252.0f / 255.0f, 252.0f / 255.0f, 0.5f)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NavMeshRenderer::GetAreaColor(c.area), c.expected) << "area " << c.area;
    // 5 is 101 in binary, so bit 0 is set and bit 1 is clear.
    EXPECT_EQ(NavMeshRenderer::Bit(5, 0), 1);
    EXPECT_EQ(NavMeshRenderer::Bit(5, 1), 0);
    // Bit 31 is the sign bit, which is set in -1.
    EXPECT_EQ(NavMeshRenderer::Bit(-1, 31), 1);
    EXPECT_EQ(NavMeshRenderer::Bit(-1, 32), 0); // no shift past the word

    NavMeshRenderer* renderer = MakeRenderer();
    renderer->SetAreaColor(3, Color::RED);
    EXPECT_EQ((*renderer)[3], Color::RED);
    EXPECT_EQ((*renderer)[40], NavMeshRenderer::GetAreaColor(0)); // out of range reads a default
    // A reset drops the override, so area 3 is back to the colour computed from its bits.
    renderer->ResetColors();
    EXPECT_EQ((*renderer)[3], NavMeshRenderer::GetAreaColor(3));
}

TEST_F(NavMeshRendererTests, InterleavedAreasMakeOneSubMeshEachInOrderOfFirstOccurrence)
{
    NavMeshRenderer* renderer = MakeRenderer();
    NavMeshTriangulation triangulation;
    triangulation.vertices = {Vector3(0.0f), Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f),
                              Vector3(1.0f, 0.0f, 1.0f)};
    // Five triangles over four vertices, with areas alternating between 4 and 0. Index 9 has no
    // vertex, so the last triangle must be dropped without losing the others of area 4.
    triangulation.indices = {0, 2, 1, 1, 2, 3, 0, 3, 1, 2, 3, 0, 0, 1, 9};
    triangulation.areas = {4, 0, 4, 0, 4}; // the last triangle names a vertex that is not there
    renderer->GenerateNavMesh(triangulation);

    // Area 4 comes first because the first triangle has it; the order is not by area number.
    EXPECT_EQ(renderer->SubMeshIndexAreaMap(), (std::vector<int32_t>{4, 0}));
    const Mesh* mesh = renderer->NavMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Name(), "NavMesh");
    EXPECT_EQ(renderer->GetGameObject()->GetComponent<MeshFilter>()->SharedMesh(), mesh);
    ASSERT_EQ(mesh->SubMeshCount(), 2);
    // Triangles 0 and 2 joined, in their original order and with their winding unchanged.
    EXPECT_EQ(mesh->Triangles(0), (std::vector<uint32_t>{0, 2, 1, 0, 3, 1}));
    EXPECT_EQ(mesh->Triangles(1), (std::vector<uint32_t>{1, 2, 3, 2, 3, 0}));

    // The colour changes after the mesh was generated and still shows in the next frame, so no
    // rebuild is needed for it.
    renderer->SetAreaColor(4, Color::RED);
    Frame();
    const auto draws = Graphics::LastFrameDraws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].subMesh, 0);
    EXPECT_EQ(draws[0].color, Color::RED);
    EXPECT_EQ(draws[1].subMesh, 1);
    EXPECT_EQ(draws[1].color, NavMeshRenderer::GetAreaColor(0));
    // The identity matrix leaves the vertices at the coordinates the triangulation gave.
    EXPECT_EQ(draws[0].matrix, Matrix4x4(1.0f));
}

TEST_F(NavMeshRendererTests, ALargeMeshKeepsEveryIndexWhole)
{
    // 400 x 400 cells: 160801 vertices, far past what 16-bit indices can name.
    constexpr int32_t CELLS = 400;
    NavMeshTriangulation triangulation;
    for (int32_t z = 0; z <= CELLS; ++z)
        for (int32_t x = 0; x <= CELLS; ++x)
            triangulation.vertices.emplace_back(static_cast<float>(x), 0.0f, static_cast<float>(z));
    for (int32_t z = 0; z < CELLS; ++z)
        for (int32_t x = 0; x < CELLS; ++x)
        {
            // A row holds CELLS + 1 = 401 vertices, so `c` is the vertex one row beyond `a`. Both
            // triangles of a cell are wound the same way.
            const int32_t a = z * (CELLS + 1) + x;
            const int32_t b = a + 1, c = a + CELLS + 1, d = c + 1;
            triangulation.indices.insert(triangulation.indices.end(), {a, c, b, b, c, d});
            // Both triangles of a cell share an area, and areas alternate by column. The first
            // cell has area 0, so sub-mesh 1 holds the odd columns.
            triangulation.areas.insert(triangulation.areas.end(), {x % 2, x % 2});
        }
    NavMeshRenderer* renderer = MakeRenderer();
    renderer->GenerateNavMesh(triangulation);

    const Mesh* mesh = renderer->NavMesh();
    ASSERT_EQ(mesh->VertexCount(), triangulation.vertices.size());
    ASSERT_EQ(mesh->SubMeshCount(), 2);
    EXPECT_EQ(mesh->TriangleCount(), triangulation.areas.size());
    const std::vector<uint32_t>& odd = mesh->Triangles(1);
    ASSERT_FALSE(odd.empty());
    // The last cell has x = 399, an odd column, so its last index, 160800, must also end sub-mesh
    // 1. Cut to 16 bits it would read 29728.
    EXPECT_EQ(odd.back(), static_cast<uint32_t>(triangulation.indices.back()));
    EXPECT_GT(odd.back(), 65535u);

    // Drawn whole: one draw per area reaches the renderer looking down on it.
    NullRenderer nullRenderer;
    RenderSystem::Get().SetRenderer(&nullRenderer);
    GameObject* eye = GameObject::Create("Camera");
    // Centred over the 400 x 400 grid at height 300. The corners are about 412 units away, well
    // inside the far plane of 1000.
    eye->GetTransform()->SetPosition(Vector3(200.0f, 300.0f, 200.0f));
    eye->GetTransform()->SetRotation(Quat::Euler(90.0f, 0.0f, 0.0f));
    eye->AddComponent<Camera>()->SetFarClipPlane(1000.0f);
    Frame();
    ASSERT_EQ(nullRenderer.Cameras().size(), 1u);
    const auto& drawn = nullRenderer.Cameras()[0].transparent;
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].mesh, mesh);
    EXPECT_EQ(drawn[1].subMesh, 1);
}

TEST_F(NavMeshRendererTests, FollowsTheNavigationMeshAsItChanges)
{
    MakeSurface(Vector3(0.0f), 10.0f, 0);
    NavMeshRenderer* renderer = MakeRenderer();
    // No frame has run yet: the component takes in the existing navigation mesh as soon as it is
    // added.
    EXPECT_EQ(renderer->SubMeshIndexAreaMap(), (std::vector<int32_t>{0}));
    const size_t before = renderer->NavMesh()->TriangleCount();
    EXPECT_GT(before, 0u);

    MakeSurface(Vector3(30.0f, 0.0f, 0.0f), 10.0f, 2);
    Frame();
    // Compared as sets, since the order of areas depends on how the navigation mesh lists its
    // triangles.
    EXPECT_EQ(
        std::set<int32_t>(renderer->SubMeshIndexAreaMap().begin(), renderer->SubMeshIndexAreaMap().end()),
        (std::set<int32_t>{0, 2}));
    EXPECT_GT(renderer->NavMesh()->TriangleCount(), before);

    // Disabled, it no longer follows the mesh, and draws nothing.
    renderer->SetEnabled(false);
    MakeSurface(Vector3(60.0f, 0.0f, 0.0f), 10.0f, 3);
    Frame();
    // Area 3 is not taken in: the map still holds the two areas from before the component was
    // disabled.
    EXPECT_EQ(renderer->SubMeshIndexAreaMap().size(), 2u);
    EXPECT_TRUE(Graphics::LastFrameDraws().empty());
}

} // namespace
