/*
 * Runs frames over small scenes and checks what reaches a recording renderer: batches, lighting,
 * shadow casters, overlay passes and line vertices. A typical test builds a camera, materials and
 * shapes, calls Frame(), and then reads OnlyCamera(), the record of the one camera drawn, or the
 * counts kept by m_renderer. Those records describe a drawn frame, so a change to the scene needs
 * another Frame() before it can be checked. Overlay passes, render settings and gizmos are set
 * through static access rather than through objects in the scene.
 */
#include "RenderFixture.h"

#include "platform/render/Gizmos.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"

#include <algorithm>

using namespace RenderTesting;

namespace
{
class RenderSystemTest : public RenderFixture
{
};

TEST_F(RenderSystemTest, ObjectsSharingMeshAndMaterialDrawAsOneInstancedBatch)
{
    MakeCamera(Vector3(0.0f, 0.0f, -30.0f));
    Material* red = MakeMaterial("Standard", Color::RED);
    Material* blue = MakeMaterial("Standard", Color::BLUE);
    const PrimitiveType meshes[] = {PrimitiveType::CUBE, PrimitiveType::SPHERE};
    // 3 x 2 x 2 objects, created interleaved so that batching cannot ride on creation order.
    for (int i = 0; i < 3; ++i)
        for (PrimitiveType type : meshes)
            for (Material* material : {red, blue})
                MakeShape(type, material, Vector3(static_cast<float>(i), 0.0f, 0.0f));
    Frame();
    const auto& camera = OnlyCamera();
    // Two meshes times two materials make four distinct pairs, and the 12 objects divide into 3
    // instances for each pair.
    ASSERT_EQ(camera.opaque.size(), 4u);
    for (const auto& batch : camera.opaque)
        EXPECT_EQ(batch.instances, 3u);
    EXPECT_EQ(m_renderer.InstancesOf(Mesh::Primitive(PrimitiveType::SPHERE), blue), 3u);
    EXPECT_EQ(m_renderer.LastFrameStats().meshInstances, 12);

    // A renderer with its own copy leaves the shared batch.
    MeshRenderer* odd = MakeShape(PrimitiveType::CUBE, red, Vector3(5.0f, 0.0f, 0.0f));
    // Called for its side effect: asking for the material gives this renderer a copy of its own.
    // The red cube batch therefore stays at 3 instances and the copy forms a fifth batch with 1.
    odd->GetMaterial();
    Frame();
    EXPECT_EQ(OnlyCamera().opaque.size(), 5u);
    EXPECT_EQ(m_renderer.InstancesOf(Mesh::Primitive(PrimitiveType::CUBE), red), 3u);
    EXPECT_EQ(m_renderer.InstancesOf(Mesh::Primitive(PrimitiveType::CUBE), odd->GetMaterial()), 1u);
}

TEST_F(RenderSystemTest, DrawsOnlyWhatTheCameraSees)
{
    Camera* camera = MakeCamera(Vector3(0.0f, 0.0f, -10.0f));
    Material* material = MakeMaterial();
    const Mesh* cube = Mesh::Primitive(PrimitiveType::CUBE);
    MakeShape(PrimitiveType::CUBE, material, Vector3(0.0f));                        // seen
    MakeShape(PrimitiveType::CUBE, material, Vector3(0.0f, 0.0f, -20.0f));          // behind
    MakeShape(PrimitiveType::CUBE, material, Vector3(0.0f, 0.0f, 2000.0f));         // past the far plane
    MakeShape(PrimitiveType::CUBE, material, Vector3(100.0f, 0.0f, 0.0f));          // beside
    MeshRenderer* onEdge = MakeShape(PrimitiveType::CUBE, material, Vector3(0.0f)); // half in view
    // At 10 units from the camera the view reaches 10 * tan(30 degrees) * aspect to the side,
    // about 5.77 times the aspect. The centre is put 0.4 beyond that edge, so culling by centre
    // point alone would wrongly drop the cube.
    onEdge->GetTransform()->SetPosition(
        Vector3(10.0f * std::tan(glm::radians(30.0f)) * camera->Aspect() + 0.4f, 0.0f, 0.0f));
    MeshRenderer* hidden = MakeShape(PrimitiveType::CUBE, material, Vector3(0.0f));
    hidden->GetGameObject()->SetLayer(5);
    MeshRenderer* disabled = MakeShape(PrimitiveType::CUBE, material, Vector3(0.0f));
    disabled->SetEnabled(false);
    // Clears bit 5 and leaves the other bits set, so only objects on layer 5 are masked out.
    camera->SetCullingMask(~(1 << 5));
    Frame();
    // The cube at the origin and the one on the edge. The masked and the disabled cube stand at
    // the origin too, so only their layer and their enabled flag can keep them out.
    EXPECT_EQ(m_renderer.InstancesOf(cube, material), 2u);

    camera->SetCullingMask(-1);
    disabled->SetEnabled(true);
    Frame();
    // With the full mask and the renderer enabled, those two join in: 2 + 2 = 4. The cubes behind,
    // beside and past the far plane are still left out.
    EXPECT_EQ(m_renderer.InstancesOf(cube, material), 4u);
}

TEST_F(RenderSystemTest, SubMeshesDrawWithTheirSlotsMaterial)
{
    MakeCamera(Vector3(0.0f, 0.0f, -10.0f));
    Mesh mesh("TwoParts");
    mesh.SetVertices({Vector3(0, 0, 0), Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(1, 1, 0)});
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2}, 0));
    // The second triangle shares the edge between vertices 1 and 2 with the first, but goes into
    // sub-mesh 1, so the two halves can take different materials.
    ASSERT_TRUE(mesh.SetTriangles({2, 1, 3}, 1));
    Material* first = MakeMaterial();
    Material* glass = MakeMaterial("Unlit/Transparent");
    GameObject* object = GameObject::Create("Parts");
    object->AddComponent<MeshFilter>()->SetSharedMesh(&mesh);
    MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
    // The position in the list picks the sub-mesh: first goes to sub-mesh 0, glass to sub-mesh 1.
    // The material also decides the list a part is drawn from, so one object ends up in both
    // opaque and transparent.
    renderer->SetSharedMaterials({first, glass});
    Frame();
    ASSERT_EQ(OnlyCamera().opaque.size(), 1u);
    EXPECT_EQ(OnlyCamera().opaque[0].subMesh, 0);
    ASSERT_EQ(OnlyCamera().transparent.size(), 1u);
    EXPECT_EQ(OnlyCamera().transparent[0].subMesh, 1);
    EXPECT_EQ(OnlyCamera().transparent[0].material, glass);

    renderer->SetSharedMaterials({first}); // the second part has no material: not drawn
    Frame();
    EXPECT_EQ(OnlyCamera().opaque.size(), 1u);
    EXPECT_TRUE(OnlyCamera().transparent.empty());
}

TEST_F(RenderSystemTest, TransparentObjectsDrawFarthestFirst)
{
    MakeCamera(Vector3(0.0f, 0.0f, -10.0f));
    Material* glass = MakeMaterial("Hidden/Internal-Colored");
    Material* other = MakeMaterial("Hidden/Internal-Colored");
    // Seen from z = -10 the cubes are 15, 30 and 50 units away, with the other material between
    // the two glass ones. Joining the glass cubes into one batch would put one of them out of turn
    // with the cube between them.
    MakeShape(PrimitiveType::CUBE, glass, Vector3(0.0f, 0.0f, 5.0f));
    MakeShape(PrimitiveType::CUBE, other, Vector3(0.0f, 0.0f, 20.0f));
    MakeShape(PrimitiveType::CUBE, glass, Vector3(0.0f, 0.0f, 40.0f));
    Frame();
    const auto& drawn = OnlyCamera().transparent;
    ASSERT_EQ(drawn.size(), 3u); // not merged across the other material
    EXPECT_EQ(drawn[0].material, glass);
    EXPECT_EQ(drawn[1].material, other);
    EXPECT_EQ(drawn[2].material, glass);
}

TEST_F(RenderSystemTest, TheBrightestSunLightsTheSceneAndCastsShadows)
{
    MakeCamera(Vector3(0.0f, 5.0f, -10.0f));
    Material* material = MakeMaterial();
    MakeShape(PrimitiveType::CUBE, material, Vector3(0.0f));
    MeshRenderer* noShadow = MakeShape(PrimitiveType::SPHERE, material, Vector3(2.0f, 0.0f, 0.0f));
    noShadow->SetCastShadows(false);

    // Neither this light nor the next sets a type, yet both can serve as the sun; the point light
    // further down has to ask for its type.
    Light* dim = GameObject::Create("Dim")->AddComponent<Light>();
    dim->SetIntensity(0.5f);
    Light* sun = GameObject::Create("Sun")->AddComponent<Light>();
    sun->SetColor(Color(1.0f, 0.5f, 0.25f));
    sun->SetIntensity(2.0f);
    // A quarter turn about x takes the forward axis from +z to -y, which is why sunDirection.y is
    // expected to be -1.
    sun->GetTransform()->SetRotation(Quat::Euler(90.0f, 0.0f, 0.0f)); // straight down
    Light* point = GameObject::Create("Point")->AddComponent<Light>();
    point->SetType(LightType::POINT);
    // Five times as intense as the sun, to show that a point light is not a candidate however
    // bright it is.
    point->SetIntensity(10.0f);
    Frame();

    const SceneLighting& lighting = OnlyCamera().lighting;
    ASSERT_TRUE(lighting.hasSun);
    EXPECT_NEAR(lighting.sunDirection.y, -1.0f, 1e-5f);
    // Colour times intensity: (1, 0.5, 0.25) * 2 gives (2, 1, 0.5), with alpha at 1. The values
    // may go above 1.
    EXPECT_EQ(lighting.sunColor, Color(2.0f, 1.0f, 0.5f, 1.0f));
    ASSERT_TRUE(lighting.shadows);
    // Both shapes are drawn, but the sphere has opted out of casting, so the cube is the only
    // caster.
    ASSERT_EQ(OnlyCamera().shadowCasters.size(), 1u);
    EXPECT_EQ(OnlyCamera().shadowCasters[0].mesh, Mesh::Primitive(PrimitiveType::CUBE));
    // The caster lies inside the shadow map's volume.
    const Vector4 clip = lighting.shadowViewProjection * Vector4(0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_LE(std::fabs(clip.x / clip.w), 1.0f);
    EXPECT_LE(std::fabs(clip.z / clip.w), 1.0f);

    sun->SetShadows(LightShadows::NONE);
    Frame();
    EXPECT_FALSE(OnlyCamera().lighting.shadows);
    EXPECT_TRUE(OnlyCamera().shadowCasters.empty());
    // The two directional lights are switched off in different ways, one through its object and
    // one through the component. Only the point light is left, and it does not count as a sun.
    sun->GetGameObject()->SetActive(false);
    dim->SetEnabled(false);
    Frame();
    EXPECT_FALSE(OnlyCamera().lighting.hasSun);
}

TEST_F(RenderSystemTest, RenderSettingsReachTheLightingAndAResetRestoresThem)
{
    MakeCamera();
    RenderSettingsRecord settings;
    settings.ambientLight = Color(0.1f, 0.2f, 0.3f);
    settings.fog = true;
    settings.fogMode = FogMode::EXPONENTIAL;
    settings.fogDensity = -1.0f;       // made usable: no fog thinner than none
    settings.fogStartDistance = 50.0f; // and an end beyond the start
    settings.fogEndDistance = 10.0f;
    RenderSettings::Set(settings);
    Frame();
    const SceneLighting& lighting = OnlyCamera().lighting;
    EXPECT_EQ(lighting.ambient, Color(0.1f, 0.2f, 0.3f));
    EXPECT_TRUE(lighting.fog.fog);
    EXPECT_EQ(lighting.fog.fogMode, FogMode::EXPONENTIAL);
    // The density of -1 arrives as 0, and the end distance of 10 has been moved past the start at
    // 50. The record passed to Set is thus corrected on its way to the lighting, even for values
    // the exponential mode is not about.
    EXPECT_EQ(lighting.fog.fogDensity, 0.0f);
    EXPECT_GT(lighting.fog.fogEndDistance, lighting.fog.fogStartDistance);
    // Reset puts the settings back to a default-constructed record and also detaches the renderer.
    World().Reset();
    EXPECT_EQ(RenderSettings::Current(), RenderSettingsRecord{});
    EXPECT_EQ(RenderSystem::Get().GetRenderer(), nullptr);
}

TEST_F(RenderSystemTest, OverlayPassesRunInOrderAfterTheScene)
{
    MakeCamera();
    std::vector<std::string> calls;
    int late = 0;
    // Registered first but with order 10, so it has to run after the pass with order 0 added
    // below.
    const int second = RenderSystem::Get().AddOverlayPass([&](Renderer&) { calls.push_back("b"); }, 10);
    // Declared ahead of the call because the lambda captures it by reference: the id is known only
    // once AddOverlayPass returns, and the pass reads it later, during Frame().
    int self = 0;
    self = RenderSystem::Get().AddOverlayPass(
        [&](Renderer& r)
        {
            calls.push_back("a");
            EXPECT_TRUE(m_renderer.InOverlay());
            EXPECT_EQ(m_renderer.Cameras().size(), 1u); // the scene is drawn already
            // One quad is two triangles, the number expected from OverlayTriangles() below.
            r.DrawQuad(Rect(0, 0, 10, 10), Color::WHITE);
            // Changes made while the passes run count from the next frame.
            RenderSystem::Get().RemoveOverlayPass(self);
            RenderSystem::Get().AddOverlayPass([&](Renderer&) { ++late; }, -5);
        },
        0);
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(late, 0);
    EXPECT_EQ(m_renderer.OverlayTriangles(), 2u);
    Frame();
    // In the second frame "a" is gone, "b" has run again, and the pass added during the first
    // frame has run once.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b"}));
    EXPECT_EQ(late, 1);
    RenderSystem::Get().RemoveOverlayPass(second);
    Frame();
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(RenderSystemTest, GizmosAreCollectedPerFrameWhileEnabled)
{
    MakeCamera();
    Gizmos::DrawLine(Vector3(0.0f), Vector3(1.0f)); // disabled: nothing
    Gizmos::SetEnabled(true);
    Gizmos::SetColor(Color::GREEN);
    Gizmos::DrawLine(Vector3(0.0f), Vector3(0.0f, 0.0f, 1.0f));
    Gizmos::DrawWireCube(Vector3(0.0f), Vector3(2.0f));
    Gizmos::SetMatrix(glm::translate(Matrix4x4(1.0f), Vector3(10.0f, 0.0f, 0.0f)));
    Gizmos::DrawWireSphere(Vector3(0.0f), 1.0f);
    // One line, 12 cube edges, and three circles for the sphere. Each line takes two vertices, so
    // the sphere's vertices start at index 2 * (1 + 12) = 26.
    const size_t lines = 1 + 12 + 3 * Gizmos::CIRCLE_SEGMENTS;
    EXPECT_EQ(Gizmos::Lines().size(), 2 * lines);
    Frame();
    const auto& drawn = OnlyCamera().lineVertices;
    ASSERT_EQ(drawn.size(), 2 * lines);
    EXPECT_EQ(drawn[0].color, Color::GREEN);
    // The sphere went through the matrix: every point is 1 from (10, 0, 0).
    for (size_t i = 2 * 13; i < drawn.size(); ++i)
        EXPECT_NEAR(glm::length(drawn[i].position - Vector3(10.0f, 0.0f, 0.0f)), 1.0f, 1e-4f);
    EXPECT_TRUE(Gizmos::Lines().empty()); // dropped after drawing
    // Nothing was drawn since the last frame, so an empty list here shows that gizmos have to be
    // issued again for every frame.
    Frame();
    EXPECT_TRUE(OnlyCamera().lineVertices.empty());
}

TEST_F(RenderSystemTest, WithoutARendererNothingIsDrawnAndGizmosDoNotPileUp)
{
    RenderSystem::Get().SetRenderer(nullptr);
    MakeCamera();
    Gizmos::SetEnabled(true);
    for (int i = 0; i < 3; ++i)
    {
        // A wire cube is 12 lines or 24 vertices; if they were dropped only when drawn, three
        // rounds would leave 72.
        Gizmos::DrawWireCube(Vector3(0.0f), Vector3(1.0f));
        Frame();
    }
    EXPECT_TRUE(Gizmos::Lines().empty());
    EXPECT_EQ(m_renderer.FramesBegun(), 0);
    EXPECT_EQ(Screen::Width(), Screen::DEFAULT_WIDTH);
}

TEST_F(RenderSystemTest, LineRibbonsFaceTheCameraAndTaperAlongTheLength)
{
    Camera* camera = MakeCamera(Vector3(0.0f, 10.0f, 0.0f));
    camera->GetTransform()->LookAt(Vector3(0.0f));
    LineRenderer* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    const Vector3 points[] = {Vector3(0.0f), Vector3(4.0f, 0.0f, 0.0f), Vector3(4.0f, 0.0f, 4.0f)};
    line->SetPositions(points);
    line->SetStartWidth(1.0f);
    line->SetEndWidth(0.0f);
    line->SetStartColor(Color::RED);
    line->SetEndColor(Color::BLUE);
    // The width runs evenly from 1 at the start to 0 at the end, so halfway along it is 0.5.
    EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 0.5f);
    Frame();
    ASSERT_EQ(OnlyCamera().triangleVertices, 2u * 6u); // two segments, two triangles each
    ASSERT_EQ(OnlyCamera().triangleBatches, 1u);

    // Across the line, each edge is at right angles to the way to the eye; the first is 1 wide.
    std::vector<ColoredVertex> ribbon;
    const Vector3 eye = camera->GetTransform()->Position();
    // Arguments are the eye, the view direction, whether the view is orthographic, and the list.
    // Vertices are added to the list, so it is cleared before each reuse.
    line->AppendRibbon(eye, camera->GetTransform()->Forward(), false, ribbon);
    // The first two vertices are the two edges of the ribbon at the first point, so their
    // difference spans the full width there.
    const Vector3 across = ribbon[1].position - ribbon[0].position;
    EXPECT_NEAR(glm::dot(across, eye - points[0]), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(across), 1.0f, 1e-5f);
    EXPECT_EQ(ribbon[0].color, Color::RED);
    EXPECT_EQ(ribbon.back().color, Color::BLUE);
    // Seen straight down through an orthographic view, it lies flat on the ground.
    ribbon.clear();
    line->AppendRibbon(eye, Vector3(0.0f, -1.0f, 0.0f), true, ribbon);
    for (const ColoredVertex& v : ribbon)
        EXPECT_NEAR(v.position.y, 0.0f, 1e-5f);

    // Local points move with the object.
    line->SetUseWorldSpace(false);
    line->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, 100.0f));
    ribbon.clear();
    line->AppendRibbon(eye, Vector3(0.0f, -1.0f, 0.0f), true, ribbon);
    // The first segment runs along x and is seen from above, so the ribbon spreads along z. Its
    // first vertex lies half the width of 1 away from z = 100, hence the tolerance of 0.5.
    EXPECT_NEAR(ribbon[0].position.z, 100.0f, 0.5f);

    // A single point has no segment, so nothing is appended.
    line->SetPositionCount(1);
    ribbon.clear();
    line->AppendRibbon(Vector3(0.0f), Vector3(0.0f, 0.0f, 1.0f), false, ribbon);
    EXPECT_TRUE(ribbon.empty());
}

} // namespace
