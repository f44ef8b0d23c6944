// Random points in a sphere collider's ball and in a box, from the shared random stream.

#include "support/TestWorld.h"

#include "framework/gameplay/Math/ColliderExtension.h"
#include "platform/core/Random.h"
#include "platform/core/Vec3.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

namespace
{
using Engine::Vector3;
using MWGameplay::ColliderExtension;

class ColliderExtensionTest : public Squad::Testing::TestWorld
{
};

TEST_F(ColliderExtensionTest, SpherePointsLieInTheScaledBallAroundTheObject)
{
    Engine::GameObject* parent = Engine::GameObject::Create("Parent");
    parent->GetTransform()->SetLocalScale(Vector3(10.0f)); // the local x scale counts, not this
    Engine::GameObject* ball = Engine::GameObject::Create("Ball");
    ball->GetTransform()->SetParent(parent->GetTransform());
    ball->GetTransform()->SetPosition(Vector3(5.0f, 1.0f, -2.0f));
    // The expected radius is 2 x 3 = 6. Using the y or z scale would give 2, and including the
    // parent's scale would give 60.
    ball->GetTransform()->SetLocalScale(Vector3(3.0f, 1.0f, 1.0f));
    auto* sphere = ball->AddComponent<Engine::SphereCollider>();
    sphere->SetRadius(2.0f);
    sphere->SetCenter(Vector3(100.0f, 0.0f, 0.0f)); // not applied

    // A fixed seed repeats the same draws on every run, which keeps the check on the farthest
    // point stable.
    Engine::Random::InitState(11);
    float farthest = 0.0f;
    for (int i = 0; i < 500; ++i)
    {
        // Distances are taken from the object's position; if the collider's centre offset of 100
        // were applied, the limit of 6 would fail at once.
        const float distance = Engine::Vec3::Distance(ColliderExtension::RandomPointInSphere(*sphere),
                                                      Vector3(5.0f, 1.0f, -2.0f));
        EXPECT_LE(distance, 6.0f + 1e-4f);
        farthest = std::max(farthest, distance);
    }
    // The upper limit alone would also accept points that all sit near the centre.
    EXPECT_GT(farthest, 5.0f) << "the whole ball of radius 2 x 3 is used";
}

TEST_F(ColliderExtensionTest, BoxPointsLieBetweenTheCornersAndAFlatBoxGivesItsPlane)
{
    Engine::Random::InitState(5);
    // The y size is 0, so the box is a flat plane at y = 2.
    const Engine::Bounds box{Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 0.0f, 2.0f)};
    for (int i = 0; i < 200; ++i)
    {
        const Vector3 p = ColliderExtension::RandomPointInBounds(box);
        EXPECT_TRUE(box.Contains(p)) << p.x << ", " << p.y << ", " << p.z;
        // Exact comparison works because both ends of the y range are the same number.
        EXPECT_EQ(p.y, 2.0f);
    }
}

} // namespace
