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

struct TriggerCrossingCase
{
    const char* name;
    float speed;
    bool triggerOnKinematicBody;
    float gateSize = 0.2f;
};

void PrintTo(const TriggerCrossingCase& c, std::ostream* out)
{
    *out << c.name;
}

class SweptTriggerTest : public SweptDynamicsWorldTest,
                         public ::testing::WithParamInterface<TriggerCrossingCase>
{
};

// The shot overlaps the thin gate while its centre is within 0.15 of x = 2.2. At 15 per second
// one step ends there (x = 2.1); at 20 and faster every step ends before or past the gate, so
// only the sweep can see the crossing. A thick gate holds the shot at the end of a step, and the
// next step starts inside it.
TEST_P(SweptTriggerTest, AFastShotCrossingATriggerEntersItOnceAndFliesOn)
{
    const TriggerCrossingCase& c = GetParam();
    GameObject* gate = Object("Gate", Vector3(2.2f, 0.0f, 0.0f));
    AddBox(gate, Vector3(c.gateSize), true);
    if (c.triggerOnKinematicBody)
        AddBody(gate, true);
    auto* gateLog = gate->AddComponent<ContactLog>();
    Rigidbody* shot = Shot(Vector3(0.0f), Vector3(c.speed, 0.0f, 0.0f));
    auto* shotLog = shot->GetGameObject()->AddComponent<ContactLog>();

    Steps(20);
    EXPECT_EQ(gateLog->Count("TriggerEnter:Shot"), 1);
    EXPECT_EQ(gateLog->Count("TriggerExit:Shot"), 1);
    EXPECT_EQ(shotLog->Count("TriggerEnter:Gate"), 1);
    EXPECT_GT(shot->GetTransform()->Position().x, 5.0f);
    EXPECT_NEAR(shot->Velocity().x, c.speed, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SweptTriggerTest,
                         ::testing::Values(TriggerCrossingCase{"Static15", 15.0f, false},
                                           TriggerCrossingCase{"Static20", 20.0f, false},
                                           TriggerCrossingCase{"Static40", 40.0f, false},
                                           TriggerCrossingCase{"Static80", 80.0f, false},
                                           TriggerCrossingCase{"Kinematic15", 15.0f, true},
                                           TriggerCrossingCase{"Kinematic20", 20.0f, true},
                                           TriggerCrossingCase{"Kinematic40", 40.0f, true},
                                           TriggerCrossingCase{"Kinematic80", 80.0f, true},
                                           TriggerCrossingCase{"ThickStatic40", 40.0f, false, 1.0f},
                                           TriggerCrossingCase{"ThickKinematic40", 40.0f, true, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

class SweptStopTest : public SweptDynamicsWorldTest, public ::testing::WithParamInterface<float>
{
};

// A wall just before the gate stops the shot within the step in which it would cross both.
TEST_P(SweptStopTest, AShotStoppedByAWallDoesNotEnterATriggerBehindIt)
{
    GameObject* gate = Object("Gate", Vector3(2.2f, 0.0f, 0.0f));
    AddBox(gate, Vector3(0.2f), true);
    auto* gateLog = gate->AddComponent<ContactLog>();
    auto* wallLog =
        Wall("Wall", Vector3(2.0f, 0.0f, 0.0f), Vector3(0.1f, 4.0f, 4.0f))->AddComponent<ContactLog>();
    Rigidbody* shot = Shot(Vector3(0.0f), Vector3(GetParam(), 0.0f, 0.0f));
    Steps(10);
    EXPECT_TRUE(gateLog->events.empty());
    EXPECT_EQ(wallLog->Count("CollisionEnter:Shot"), 1);
    EXPECT_LT(shot->GetTransform()->Position().x, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SweptStopTest, ::testing::Values(40.0f, 80.0f),
                         [](const auto& info)
                         { return "At" + std::to_string(static_cast<int>(info.param)); });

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

struct FallingCase
{
    const char* name;
    bool gateLayerIgnored;
    int enters;
};

void PrintTo(const FallingCase& c, std::ostream* out)
{
    *out << c.name;
}

class SweptFallTest : public SweptDynamicsWorldTest, public ::testing::WithParamInterface<FallingCase>
{
};

// As above: the step's fall (1.2) leaves the box the shot was paired by, so the gate is found
// through the broadphase, where the layer matrix is asked again.
TEST_P(SweptFallTest, AShotSweptThroughTheBroadphaseEntersTheTriggersItMayPairWith)
{
    Physics::SetGravity(Vector3(0.0f, -3000.0f, 0.0f));
    GameObject* gate = Object("Gate", Vector3(0.0f, 0.5f, 0.0f), 12);
    AddBox(gate, Vector3(4.0f, 0.1f, 4.0f), true);
    auto* gateLog = gate->AddComponent<ContactLog>();
    if (GetParam().gateLayerIgnored)
        Physics::IgnoreLayerCollision(12, 13);
    Rigidbody* shot = Shot(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f), true);
    shot->GetGameObject()->SetLayer(13);
    Steps(1);
    EXPECT_EQ(Swept().BroadphaseSweepCount(), 1);
    EXPECT_LT(shot->GetTransform()->Position().y, 0.4f);
    Steps(2);
    EXPECT_EQ(gateLog->Count("TriggerEnter:Shot"), GetParam().enters);
}

INSTANTIATE_TEST_SUITE_P(Layers, SweptFallTest,
                         ::testing::Values(FallingCase{"Paired", false, 1}, FallingCase{"Ignored", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
