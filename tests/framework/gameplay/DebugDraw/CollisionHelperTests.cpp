/*
 * Checks the overlap query that asks whether a target's collider meets the collider of some listed
 * object nearer than a given distance. The fixture places cubes, and the tests pass different
 * lists and distances for one target. They settle who is left out before shapes are compared: the
 * target itself, objects without a collider, objects too far away and concave meshes.
 */
#include "framework/gameplay/DebugDraw/CollisionHelper.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "support/TestWorld.h"

namespace
{
using namespace Engine;

class CollisionHelperTests : public Squad::Testing::TestWorld
{
protected:
    // The cube is centred on `position`, so the default size of 2 reaches 1 unit to either side.
    GameObject* Box(const char* name, const Vector3& position, float size = 2.0f)
    {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetPosition(position);
        object->AddComponent<BoxCollider>()->SetSize(Vector3(size));
        return object;
    }
};

TEST_F(CollisionHelperTests, OverlapsAreFoundOnlyAmongNearObjectsWithColliders)
{
    GameObject* target = Box("Target", Vector3(0.0f));
    GameObject* bare = GameObject::Create("Bare");
    GameObject* apart = Box("Apart", Vector3(5.0f, 0.0f, 0.0f));
    // Spans 0.5 to 2.5 on x and so cuts into the target's -1 to 1, while "Apart" spans 4 to 6:
    // near enough to be tested, but clear of it.
    GameObject* touching = Box("Touching", Vector3(1.5f, 0.0f, 0.0f));

    EXPECT_FALSE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(target, {target, bare, apart}, 10.0f));
    EXPECT_TRUE(
        CollisionHelper::DoesIntersectWithOtherSpawnedObjects(target, {bare, apart, touching}, 10.0f));
    // At exactly the distance an object is not tested.
    EXPECT_FALSE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(target, {touching}, 1.5f));
    EXPECT_TRUE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(target, {touching}, 1.51f));
    // A target with no collider overlaps whatever the list holds.
    EXPECT_TRUE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(bare, {}, 10.0f));

    GameObject* ball = GameObject::Create("Ball");
    // The ball's lowest point is 1.8 - 1 = 0.8, under the target's top face at 1.
    ball->GetTransform()->SetPosition(Vector3(0.0f, 1.8f, 0.0f));
    ball->AddComponent<SphereCollider>()->SetRadius(1.0f);
    EXPECT_TRUE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(target, {ball}, 10.0f));
}

TEST_F(CollisionHelperTests, AConcaveMeshIsSkippedWithAMessage)
{
    GameObject* target = Box("Target", Vector3(0.0f));
    GameObject* floor = GameObject::Create("Floor");
    auto* mesh = floor->AddComponent<MeshCollider>();
    // The triangle lies in the plane y = 0 and surrounds the origin, so it passes through the
    // target. The first query is false because of the skip, not because of a gap.
    mesh->SetMesh({Vector3(-5.0f, 0.0f, -5.0f), Vector3(-5.0f, 0.0f, 5.0f), Vector3(5.0f, 0.0f, 0.0f)},
                  {0, 1, 2});
    EXPECT_FALSE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(target, {floor}, 10.0f));
    EXPECT_TRUE(m_log.Contains("Overlapping will happen. Floor needs a convex mesh collider"));

    mesh->SetConvex(true);
    EXPECT_TRUE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(target, {floor}, 10.0f));
}

} // namespace
