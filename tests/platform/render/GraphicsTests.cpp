/*
 * Checks draws queued for one frame through Graphics::DrawMesh against what the null renderer
 * recorded for each camera. A test queues draws, runs Frame(), which empties the pending list and
 * keeps the same draws readable through LastFrameDraws() until the next frame, then matches each
 * recorded batch to the material its draw ended up with. A refused draw returns false and leaves
 * nothing pending.
 */
#include "RenderFixture.h"

#include "platform/render/Graphics.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/Mesh.h"

#include <glm/ext/matrix_transform.hpp>

#include <limits>

using namespace RenderTesting;

namespace
{
class GraphicsTest : public RenderFixture
{
protected:
    static Matrix4x4 At(const Vector3& position) { return glm::translate(Matrix4x4(1.0f), position); }
};

TEST_F(GraphicsTest, QueuedDrawsKeepTheirColourAndReachTheCamerasThatSeeThem)
{
    Camera* camera = MakeCamera(Vector3(0.0f, 0.0f, -10.0f));
    // Clears bit 7 only, so the layer 7 draw below is culled while layer 0 still passes.
    camera->SetCullingMask(~(1 << 7));
    Material* shared = MakeMaterial("Hidden/Internal-Colored", Color::GREEN);
    const Mesh* cube = Mesh::Primitive(PrimitiveType::CUBE);

    ASSERT_TRUE(Graphics::DrawMesh(cube, At(Vector3(0.0f)), shared, 0));
    shared->SetColor(Color::RED); // a later change does not recolour the queued draw
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::BLUE);
    // The block's colour wins over the material's, which is red by now, so this draw is recorded
    // blue.
    ASSERT_TRUE(Graphics::DrawMesh(cube, At(Vector3(1.0f, 0.0f, 0.0f)), shared, 0, nullptr, 0, &block));
    ASSERT_TRUE(Graphics::DrawMesh(cube, At(Vector3(0.0f)), shared, 7));               // layer not seen
    ASSERT_TRUE(Graphics::DrawMesh(cube, At(Vector3(0.0f, 0.0f, -30.0f)), shared, 0)); // behind
    ASSERT_EQ(Graphics::PendingDraws().size(), 4u);
    Frame();

    EXPECT_TRUE(Graphics::PendingDraws().empty());
    // Entries keep the queue order, and draws that no camera saw are listed too: 2 is the layer 7
    // draw, 3 the one behind the camera.
    const auto last = Graphics::LastFrameDraws();
    ASSERT_EQ(last.size(), 4u);
    EXPECT_EQ(last[0].color, Color::GREEN);
    EXPECT_EQ(last[1].color, Color::BLUE);
    EXPECT_EQ(last[2].color, Color::RED);
    const auto& recorded = OnlyCamera();
    ASSERT_EQ(recorded.transparent.size(), 2u);
    EXPECT_EQ(recorded.transparent[0].material, last[0].drawn);
    EXPECT_EQ(recorded.transparent[1].material, last[1].drawn);
    EXPECT_EQ(m_renderer.InstancesOf(cube, last[2].drawn), 0u);
    // The stand-in is gone once the frame is drawn.
    EXPECT_EQ(RenderSystem::Get().GetRenderer(), &m_renderer);

    Frame(); // nothing queued: nothing drawn
    EXPECT_TRUE(Graphics::LastFrameDraws().empty());
    EXPECT_TRUE(OnlyCamera().transparent.empty());
}

TEST_F(GraphicsTest, ADrawForOneCameraIsLeftOutOfTheOthers)
{
    Camera* first = MakeCamera(Vector3(0.0f, 0.0f, -10.0f), "First");
    Camera* second = MakeCamera(Vector3(0.0f, 0.0f, -12.0f), "Second");
    // Puts this camera after the first in the recorded order, which the indices below rely on.
    second->SetDepth(1.0f);
    Material* material = MakeMaterial("Unlit/Color", Color::WHITE);
    const Mesh* sphere = Mesh::Primitive(PrimitiveType::SPHERE);
    ASSERT_TRUE(Graphics::DrawMesh(sphere, At(Vector3(0.0f)), material, 0, second));
    Frame();
    ASSERT_EQ(m_renderer.Cameras().size(), 2u);
    (void)first;
    EXPECT_TRUE(m_renderer.Cameras()[0].opaque.empty());
    ASSERT_EQ(m_renderer.Cameras()[1].opaque.size(), 1u);
    EXPECT_EQ(m_renderer.Cameras()[1].opaque[0].mesh, sphere);
}

TEST_F(GraphicsTest, BadDrawsAreRefused)
{
    // Mesh and material are valid, so each call below fails for its one bad argument.
    Material* material = MakeMaterial();
    const Mesh* cube = Mesh::Primitive(PrimitiveType::CUBE);
    Matrix4x4 broken(1.0f);
    // Column 3 of a glm matrix holds the translation, so this makes the x position NaN.
    broken[3][0] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(Graphics::DrawMesh(nullptr, Matrix4x4(1.0f), material, 0));
    EXPECT_FALSE(Graphics::DrawMesh(cube, Matrix4x4(1.0f), nullptr, 0));
    EXPECT_FALSE(Graphics::DrawMesh(cube, Matrix4x4(1.0f), material, 0, nullptr, 1));
    EXPECT_FALSE(Graphics::DrawMesh(cube, broken, material, 0));
    EXPECT_TRUE(Graphics::PendingDraws().empty());
}

} // namespace
