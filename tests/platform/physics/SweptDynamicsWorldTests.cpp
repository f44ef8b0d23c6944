#include "PhysicsFixture.h"

#include "platform/core/Quat.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SweptDynamicsWorld.h"

using namespace PhysicsTesting;

namespace
{

class SweptDynamicsWorldTest : public PhysicsTest
{
protected:
    Rigidbody* Shot(const Vector3& at, const Vector3& velocity, bool gravity = false)
    {
        GameObject* shot = Object("Shot", at);
        AddSphere(shot, 0.05f);
        Rigidbody* body = AddBody(shot, false, gravity);
        body->SetDetectionMode(CollisionDetectionMode::CONTINUOUS);
        body->SetVelocity(velocity);
        return body;
    }
    static SweptDynamicsWorld& Swept()
    {
        return dynamic_cast<SweptDynamicsWorld&>(*PhysicsWorld::Get().BulletWorld());
    }
};

enum class Target
{
    BOX_FACE,
    TURNED_BOX,
    SPHERE,
    CAPSULE,
};

struct TargetCase
{
    const char* name;
    Target target;
};

class SweptTargetTest : public SweptDynamicsWorldTest, public ::testing::WithParamInterface<TargetCase>
{
protected:
    GameObject* MakeTarget()
    {
        const Vector3 at(5.0f, 0.0f, 0.0f);
        switch (GetParam().target)
        {
        case Target::BOX_FACE:
            return Wall("Target", at, Vector3(0.1f, 4.0f, 4.0f));
        case Target::TURNED_BOX:
        {
            // A thin plate turned 45 degrees about y: the shot crosses its face at a slant.
            GameObject* plate = Wall("Target", at, Vector3(0.1f, 4.0f, 4.0f));
            plate->GetTransform()->SetRotation(Quat::Euler(0.0f, 45.0f, 0.0f));
            return plate;
        }
        case Target::SPHERE:
        {
            GameObject* ball = Object("Target", at);
            AddSphere(ball, 0.3f);
            return ball;
        }
        case Target::CAPSULE:
        {
            GameObject* post = Object("Target", at);
            post->AddComponent<CapsuleCollider>()->SetRadius(0.1f);
            return post;
        }
        }
        return nullptr;
    }
};

// 150 units per second is 3 units per step: without the sweep the shot jumps every target here.
TEST_P(SweptTargetTest, AFastShotStopsAtTheFirstSurfaceSweptAgainstItsPairs)
{
    GameObject* target = MakeTarget();
    auto* log = target->AddComponent<ContactLog>();
    Rigidbody* shot = Shot(Vector3(0.0f), Vector3(150.0f, 0.0f, 0.0f));
    Steps(1);
    int pairSweeps = Swept().PairSweepCount();
    for (int i = 0; i < 9; ++i)
    {
        Steps(1);
        pairSweeps += Swept().PairSweepCount();
    }
    // Still on the near side (it may slide along a slanted face).
    const Vector3 local = target->GetTransform()->InverseTransformPoint(shot->GetTransform()->Position());
    EXPECT_LT(local.x, 0.0f);
    EXPECT_EQ(log->Count("CollisionEnter:Shot"), 1);
    EXPECT_GT(pairSweeps, 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, SweptTargetTest,
                         ::testing::Values(TargetCase{"BoxFace", Target::BOX_FACE},
                                           TargetCase{"TurnedBox", Target::TURNED_BOX},
                                           TargetCase{"Sphere", Target::SPHERE},
                                           TargetCase{"Capsule", Target::CAPSULE}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SweptDynamicsWorldTest, AShotPassingAHairBesideAWallFliesOn)
{
    // The wall's top is at 2. Its box (with the contact margin) reaches the path of the swept
    // sphere (radius 0.025, a centimetre above the wall); the wall itself does not.
    GameObject* wall = Wall("Wall", Vector3(5.0f, 0.0f, 0.0f), Vector3(0.1f, 4.0f, 4.0f));
    auto* log = wall->AddComponent<ContactLog>();
    Rigidbody* shot = Shot(Vector3(0.0f, 2.035f, 0.0f), Vector3(150.0f, 0.0f, 0.0f));
    Steps(10);
    EXPECT_GT(shot->GetTransform()->Position().x, 20.0f);
    EXPECT_TRUE(log->events.empty());
}

TEST_F(SweptDynamicsWorldTest, AShotTurnedOutOfItsBoxByTheStepIsSweptThroughTheBroadphase)
{
    // Gravity this strong makes the step's fall (1.2 units) far longer than the box the body was
    // paired by (made before gravity acted), so the plate below is not among its pairs.
    Physics::SetGravity(Vector3(0.0f, -3000.0f, 0.0f));
    GameObject* plate = Wall("Plate", Vector3(0.0f, 0.0f, 0.0f), Vector3(4.0f, 0.1f, 4.0f));
    auto* log = plate->AddComponent<ContactLog>();
    Rigidbody* shot = Shot(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f), true);
    Steps(1);
    EXPECT_EQ(Swept().BroadphaseSweepCount(), 1);
    Steps(4);
    EXPECT_GT(shot->GetTransform()->Position().y, 0.0f);
    EXPECT_EQ(log->Count("CollisionEnter:Shot"), 1);
}

} // namespace
