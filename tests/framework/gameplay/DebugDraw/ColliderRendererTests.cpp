/*
 * Colliders are drawn as translucent debug shapes, and the tests read back the draws of the last
 * frame to check their mesh, colour and placement. SetUp puts in a renderer that records what it
 * is given and makes the camera it is drawn for. A test then builds its colliders, adds the
 * drawing components and runs a frame, which must come before the draws are read. The first test
 * covers what a hierarchy shows and leaves out, the second the extra draws that a physics contact
 * adds.
 */
#include "framework/gameplay/DebugDraw/ColliderRenderUtility.h"
#include "framework/gameplay/DebugDraw/ColliderRenderer.h"
#include "framework/gameplay/DebugDraw/CollisionRenderer.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Mesh.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "support/TestWorld.h"

#include <glm/geometric.hpp>

namespace
{
using namespace Engine;
using MWGameplay::ColliderRenderer;
using MWGameplay::ColliderRenderUtility;

// The tests leave the renderers' own colours in place, so these constants must equal their
// defaults: green for a plain collider, yellow for a trigger, red for a touched one.
const Color COLLIDER_GREEN(0.0f, 1.0f, 0.0f, 0.25f);
const Color COLLIDER_YELLOW(1.0f, 1.0f, 0.0f, 0.25f);
const Color COLLISION_RED(1.0f, 0.0f, 0.0f, 0.25f);

class ColliderRendererTests : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        // Only the address is handed over; the renderer stays a member of the fixture so that a
        // test can look into it after a frame.
        RenderSystem::Get().SetRenderer(&m_renderer);
        GameObject* eye = GameObject::Create("Camera");
        eye->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, -20.0f));
        eye->AddComponent<Camera>();
    }

    // The position is relative to the root, and the component is returned so that the test can go
    // on to set its shape.
    template <class T> T* AddPart(GameObject* root, const char* name, const Vector3& position)
    {
        GameObject* part = GameObject::Create(name);
        part->GetTransform()->SetParent(root->GetTransform(), false);
        part->GetTransform()->SetLocalPosition(position);
        return part->AddComponent<T>();
    }

    static Vector3 ScaleOf(const Matrix4x4& m)
    {
        // The first three columns of the matrix are the scaled axes, so their lengths are the
        // scale whatever the rotation. A mirrored axis would not show, as a length has no sign.
        return Vector3(glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2])));
    }

    NullRenderer m_renderer;
};

TEST_F(ColliderRendererTests, DrawsBoxesSpheresAndMeshesOfItsHierarchyButNotCapsules)
{
    GameObject* root = GameObject::Create("Root");
    auto* box = AddPart<BoxCollider>(root, "Box", Vector3(-3.0f, 0.0f, 0.0f));
    box->SetSize(Vector3(2.0f, 1.0f, 3.0f));
    box->SetCenter(Vector3(0.0f, 0.5f, 0.0f));
    auto* sphere = AddPart<SphereCollider>(root, "Sphere", Vector3(3.0f, 0.0f, 0.0f));
    sphere->SetRadius(0.75f);
    sphere->SetIsTrigger(true);
    // Counted among the six collected colliders below but missing from the draws.
    AddPart<CapsuleCollider>(root, "Capsule", Vector3(0.0f, 3.0f, 0.0f));
    auto* mesh = AddPart<MeshCollider>(root, "Mesh", Vector3(0.0f, -3.0f, 0.0f));
    mesh->SetMesh(
        {Vector3(0.0f), Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f), Vector3(1.0f, 0.0f, 1.0f)},
        {0, 2, 1, 1, 2, 3});
    // Outside the mask, and disabled: neither is drawn.
    auto* masked = AddPart<BoxCollider>(root, "Masked", Vector3(0.0f));
    masked->GetGameObject()->SetLayer(6);
    auto* disabled = AddPart<SphereCollider>(root, "Disabled", Vector3(0.0f));
    disabled->SetEnabled(false);

    auto* renderer = root->AddComponent<ColliderRenderer>();
    // The mask has all bits set but bit 6, which leaves out the layer given to Masked. The
    // renderer's own colours are passed back in, so nothing else changes.
    renderer->Inisialise(~(1 << 6), renderer->GetColor(), renderer->TriggerColor());
    EXPECT_EQ(renderer->Colliders().size(), 6u);
    Frame();

    const auto draws = Graphics::LastFrameDraws();
    // Six colliders less the capsule, the masked and the disabled one leave three. The assertion
    // must end the test on a mismatch, because the draws are indexed below, in the order the parts
    // were added.
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].mesh.Get(), ColliderRenderUtility::Cube());
    EXPECT_EQ(draws[0].color, COLLIDER_GREEN);
    EXPECT_EQ(draws[0].layer, 0);
    EXPECT_NEAR(glm::distance(ScaleOf(draws[0].matrix), Vector3(2.0f, 1.0f, 3.0f)), 0.0f, 1e-5f);
    // The fourth column holds the position: the part at (-3, 0, 0) plus the box centre (0, 0.5, 0)
    // gives (-3, 0.5, 0).
    EXPECT_NEAR(glm::distance(Vector3(draws[0].matrix[3]), Vector3(-3.0f, 0.5f, 0.0f)), 0.0f, 1e-5f);
    EXPECT_EQ(draws[1].mesh.Get(), ColliderRenderUtility::Sphere());
    EXPECT_EQ(draws[1].color, COLLIDER_YELLOW); // a trigger
    // A radius of 0.75 is expected as a scale of 1.5, the diameter, so the shared sphere mesh is
    // one unit across.
    EXPECT_NEAR(glm::distance(ScaleOf(draws[1].matrix), Vector3(1.5f)), 0.0f, 1e-5f);
    ASSERT_NE(draws[2].mesh.Get(), nullptr);
    // The mesh collider is drawn with its own triangles, in the order they were given, and not
    // with a shared shape.
    EXPECT_EQ(draws[2].mesh->Triangles(0), (std::vector<uint32_t>{0, 2, 1, 1, 2, 3}));
    // The translucent, camera-pulled material.
    EXPECT_TRUE(draws[0].drawn->IsTransparent());
    EXPECT_EQ(draws[0].drawn->GetFloat("_ZBias"), -1.0f);
    EXPECT_EQ(draws[0].drawn->RenderQueue(), 3001);
    // And the null renderer was given them.
    ASSERT_EQ(m_renderer.Cameras().size(), 1u);
    EXPECT_EQ(m_renderer.Cameras()[0].transparent.size(), 3u);
}

TEST_F(ColliderRendererTests, TouchedCollidersAreDrawnInTheCollisionColourNextToTheOthers)
{
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<BoxCollider>()->SetSize(Vector3(10.0f, 1.0f, 10.0f));
    ground->AddComponent<ColliderRenderer>();
    GameObject* ball = GameObject::Create("Ball");
    // At height 1 with radius 0.5 the ball's lowest point is at 0.5, just the top of the ground
    // box of height 1, so it needs next to no fall to touch.
    ball->GetTransform()->SetPosition(Vector3(0.0f, 1.0f, 0.0f));
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    ball->AddComponent<Rigidbody>();
    ball->AddComponent<MWGameplay::CollisionRenderer>();

    bool touched = false;
    // Contact may take some frames, so the loop waits for the first red draw, for at most 100
    // frames. It stops on that very frame, which is therefore still the last one when the cubes
    // are counted.
    for (int i = 0; i < 100 && !touched; ++i)
    {
        Frame();
        for (const Graphics::ImmediateDraw& draw : Graphics::LastFrameDraws())
            touched = touched || draw.color == COLLISION_RED;
    }
    ASSERT_TRUE(touched);
    // The ground is in the frame twice: green from its own renderer, red as the ball's contact.
    int cubes = 0;
    // Counting by mesh takes in both colours of the ground; the ball uses a sphere and adds
    // nothing to it.
    for (const Graphics::ImmediateDraw& draw : Graphics::LastFrameDraws())
        cubes += draw.mesh.Get() == ColliderRenderUtility::Cube() ? 1 : 0;
    // A lower bound is enough, since the point is that the red draw comes on top of the green one
    // and does not replace it.
    EXPECT_GE(cubes, 2);
}

} // namespace
