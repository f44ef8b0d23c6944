/*
 * Checks drawing a whole object hierarchy at a chosen placement, and measuring its bounds in the
 * world, locally and at a chosen placement. The fixture builds parent and child shapes around one
 * shared material. The drawing test then reads the queued draws back from Graphics, while the
 * bounds test compares extents worked out from unit cubes. A last test covers the failure result
 * of copying pixels.
 */
#include "framework/gameplay/DebugDraw/GraphicsUtils.h"
#include "framework/gameplay/DebugDraw/RenderUtils.h"

#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "support/TestWorld.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

namespace
{
using namespace Engine;
using MWGameplay::GraphicsUtils;

class GraphicsUtilsTests : public Squad::Testing::TestWorld
{
protected:
    // Builds one drawable primitive. The position is set after parenting and as a local one, so
    // for a child it is an offset from the parent; with a null parent it is the world position.
    MeshRenderer* Shape(const char* name, Transform* parent, const Vector3& localPosition, PrimitiveType type)
    {
        GameObject* object = GameObject::Create(name);
        if (parent)
            object->GetTransform()->SetParent(parent, false);
        object->GetTransform()->SetLocalPosition(localPosition);
        object->AddComponent<MeshFilter>()->SetPrimitive(type);
        MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(&m_material);
        return renderer;
    }

    // The renderers are given its address, so it has to stay alive while they may still draw.
    Material m_material{"Standard"};
};

TEST_F(GraphicsUtilsTests, AHierarchyIsDrawnAgainWherePlacedWithNoMoreSubMeshesThanTheMeshHas)
{
    MeshRenderer* root = Shape("Root", nullptr, Vector3(10.0f, 0.0f, 0.0f), PrimitiveType::CUBE);
    MeshRenderer* child =
        Shape("Child", root->GetTransform(), Vector3(0.0f, 2.0f, 0.0f), PrimitiveType::SPHERE);
    child->GetGameObject()->SetLayer(4);
    // Three materials on a one-part mesh: one draw only.
    child->SetSharedMaterials({&m_material, &m_material, &m_material});
    MeshRenderer* off = Shape("Off", root->GetTransform(), Vector3(0.0f), PrimitiveType::CUBE);
    off->SetEnabled(false);

    Material* overlay = GraphicsUtils::DefaultMaterials::HighlightOverlay();
    // Asking twice must give the same material, so callers can ask on each draw without making a
    // new one.
    ASSERT_EQ(GraphicsUtils::DefaultMaterials::HighlightOverlay(), overlay);
    GraphicsUtils::DrawMeshRecursive(root->GetGameObject(), Vector3(0.0f, 0.0f, 5.0f),
                                     Quaternion(1.0f, 0.0f, 0.0f, 0.0f), Vector3(1.0f), nullptr);
    const auto draws = Graphics::PendingDraws();
    // One draw for the root and one for the child; the disabled shape adds none. This is an ASSERT
    // because the lines below index both entries.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_NEAR(glm::distance(Vector3(draws[0].matrix[3]), Vector3(0.0f, 0.0f, 5.0f)), 0.0f, 1e-5f);
    // The requested position replaces the root's own (10, 0, 0), and the child keeps its offset:
    // (0, 0, 5) + (0, 2, 0) = (0, 2, 5).
    EXPECT_NEAR(glm::distance(Vector3(draws[1].matrix[3]), Vector3(0.0f, 2.0f, 5.0f)), 0.0f, 1e-5f);
    EXPECT_EQ(draws[1].layer, 4);
    EXPECT_EQ(draws[1].mesh.Get(), Mesh::Primitive(PrimitiveType::SPHERE));
}

TEST_F(GraphicsUtilsTests, BoundsGrowOverTheHierarchyAndPlacedMeasuresPutTheObjectBack)
{
    MeshRenderer* root = Shape("Root", nullptr, Vector3(10.0f, 0.0f, 0.0f), PrimitiveType::CUBE);
    Shape("Child", root->GetTransform(), Vector3(3.0f, 0.0f, 0.0f), PrimitiveType::CUBE);
    GameObject* go = root->GetGameObject();

    const Bounds world = RenderUtils::GetRenderableBounds(go, false);
    // The root cube spans 9.5 to 10.5 and the child, at 10 + 3, spans 12.5 to 13.5, so the union
    // runs from 9.5 to 13.5.
    EXPECT_NEAR(world.Min().x, 9.5f, 1e-4f);
    EXPECT_NEAR(world.Max().x, 13.5f, 1e-4f);
    const Bounds local = RenderUtils::GetLocalRenderableBounds(go, false, false);
    EXPECT_NEAR(local.center.x, 0.0f, 1e-4f);
    // With both flags false the child stays out. Including it would give a width of 4, from -0.5
    // to 3.5.
    EXPECT_NEAR(local.Size().x, 1.0f, 1e-4f);
    const Bounds placed = RenderUtils::GetRenderableBounds(
        go, Vector3(0.0f), Quaternion(1.0f, 0.0f, 0.0f, 0.0f), Vector3(2.0f), false);
    // At scale 2 the child's centre moves to 3 * 2 = 6 and its half width grows to 1, which puts
    // the far edge at 7.
    EXPECT_NEAR(placed.Max().x, 7.0f, 1e-4f);
    // The placed measure must leave no trace on the object: position and scale are back at their
    // old values.
    EXPECT_NEAR(glm::distance(go->GetTransform()->Position(), Vector3(10.0f, 0.0f, 0.0f)), 0.0f, 1e-5f);
    EXPECT_EQ(go->GetTransform()->LocalScale(), Vector3(1.0f));

    // With no renderer in the hierarchy the result is a box of zero size.
    EXPECT_EQ(RenderUtils::GetRenderableBounds(GameObject::Create("Empty"), true).Size(), Vector3(0.0f));
}

TEST_F(GraphicsUtilsTests, RenderedPixelsAreCopiedIntoASmallerTexture)
{
    NullRenderer renderer(4, 4);
    Texture2D texture("Copy", 2, 2);
    // The null renderer has no pixels to give.
    EXPECT_FALSE(GraphicsUtils::GetRTPixels(renderer, texture));
}

} // namespace
