/*
 * Steps small scenes and checks which collision events reach the listeners, and how layers,
 * detection modes and the kinematic flag change the outcome. Log components on the objects record
 * events as strings such as "CollisionEnter:Ground", along with the contact data seen at the time.
 * Tests set up the scene, step until something happens or for a fixed count, then compare logs and
 * positions. Nearly all grounds are 1 thick and centred at y = -0.5, so their top is y = 0 and a
 * unit crate rests with its centre at 0.5.
 */
#include "PhysicsFixture.h"

#include "platform/physics/PhysicsWorld.h"

using namespace PhysicsTesting;

namespace
{

class CollisionTest : public PhysicsTest
{
};

TEST_F(CollisionTest, ABodyLandingReportsEnterWithContactsThenStaysAndExitsWhenLifted)
{
    GameObject* ground = Wall("Ground", Vector3(0.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 20.0f));
    auto* groundLog = ground->AddComponent<ContactLog>();
    GameObject* crate = Object("Crate", Vector3(0.0f, 2.0f, 0.0f));
    AddBox(crate, Vector3(1.0f));
    Rigidbody* body = AddBody(crate);
    auto* crateLog = crate->AddComponent<ContactLog>();

    // Stepping one at a time stops the run at the step that reports the landing. A fixed count
    // would run on into the stay events and break the exact comparison of the logs below; the
    // limit of 100 ends the loop if nothing lands.
    for (int i = 0; i < 100 && crateLog->events.empty(); ++i)
        Steps(1);
    ASSERT_EQ(crateLog->events, std::vector<std::string>{"CollisionEnter:Ground"});
    ASSERT_EQ(groundLog->events, std::vector<std::string>{"CollisionEnter:Crate"});

    // This reference and the one to the ground's record are read before the next Steps call,
    // because further events add entries to the same container.
    const ContactLog::Seen& landed = crateLog->collisions[0];
    // The ground has a collider but no Rigidbody, so there is no body to report.
    EXPECT_EQ(landed.otherBody, nullptr);
    EXPECT_GT(landed.relativeVelocity.y, 1.0f); // the ground comes up at the falling crate
    ASSERT_FALSE(landed.contacts.empty());
    for (const ContactPoint& contact : landed.contacts)
    {
        EXPECT_NEAR(contact.normal.y, 1.0f, 1e-3f); // from the ground towards the crate
        EXPECT_NEAR(contact.point.y, 0.0f, 0.05f);
    }
    // The ground sees the same contact mirrored: the normal and the relative velocity change sign,
    // and the other body is the crate's.
    const ContactLog::Seen& struck = groundLog->collisions[0];
    EXPECT_EQ(struck.otherBody, body);
    EXPECT_NEAR(struck.contacts.at(0).normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(struck.relativeVelocity.y, -landed.relativeVelocity.y, 1e-5f);

    // Stay is reported once per step while the contact lasts, so ten steps add exactly ten.
    Steps(10);
    EXPECT_EQ(crateLog->Count("CollisionStay:Ground"), 10);
    // Moving the crate away ends the contact without any bounce or slide. Both sides hear one
    // exit, and its record holds no contact points, since nothing touches any more.
    crate->GetTransform()->SetPosition(Vector3(0.0f, 5.0f, 0.0f));
    Steps(2);
    EXPECT_EQ(crateLog->Count("CollisionExit:Ground"), 1);
    EXPECT_EQ(groundLog->Count("CollisionExit:Crate"), 1);
    EXPECT_TRUE(crateLog->collisions.back().contacts.empty());
}

TEST_F(CollisionTest, OnlyPairsSomebodyListensToAreTrackedAndALateListenerHearsTheContactBegin)
{
    Wall("Ground", Vector3(0.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 20.0f));
    GameObject* crate = Object("Crate", Vector3(0.0f, 0.6f, 0.0f));
    AddBox(crate, Vector3(1.0f));
    AddBody(crate);
    crate->AddComponent<CollisionOnly>(); // listens for collision enters
    Steps(20);
    EXPECT_EQ(PhysicsWorld::Get().TouchingPairCount(), 1u);

    // At x = 3 the two unit crates are 2 apart, so the only contact this one can make is with the
    // ground.
    GameObject* other = Object("Other", Vector3(3.0f, 0.6f, 0.0f));
    AddBox(other, Vector3(1.0f));
    AddBody(other);
    Steps(20);
    EXPECT_EQ(PhysicsWorld::Get().TouchingPairCount(), 1u); // nobody listens to the other crate

    // The crate has been resting for 20 steps, yet its new listener must get an enter and not a
    // stay. Tracking of the pair starts with the listener, which also raises the count to 2.
    auto* log = other->AddComponent<ContactLog>();
    Steps(1);
    EXPECT_EQ(log->events, std::vector<std::string>{"CollisionEnter:Ground"});
    EXPECT_EQ(PhysicsWorld::Get().TouchingPairCount(), 2u);
}

// The body sits on the parent and the only collider on the child. One contact must therefore reach
// both objects, once each, and name the ground in both logs.
TEST_F(CollisionTest, APartOnAChildObjectReportsToTheChildAndTheBodyObject)
{
    Wall("Ground", Vector3(0.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 20.0f));
    GameObject* ragdoll = Object("Ragdoll", Vector3(0.0f, 1.0f, 0.0f));
    Rigidbody* body = AddBody(ragdoll);
    auto* ragdollLog = ragdoll->AddComponent<ContactLog>();
    GameObject* foot = Object("Foot", Vector3(0.0f, 0.5f, 0.0f));
    // Parenting keeps the world position: the foot at 0.5 under a body at 1.0 ends up 0.5 below
    // it, with its lower side 0.25 above the ground.
    foot->GetTransform()->SetParent(ragdoll->GetTransform());
    SphereCollider* footCollider = AddSphere(foot, 0.25f);
    auto* footLog = foot->AddComponent<ContactLog>();

    EXPECT_EQ(footCollider->AttachedRigidbody(), body);
    for (int i = 0; i < 100 && footLog->events.empty(); ++i)
        Steps(1);
    EXPECT_EQ(footLog->events, std::vector<std::string>{"CollisionEnter:Ground"});
    EXPECT_EQ(ragdollLog->events, std::vector<std::string>{"CollisionEnter:Ground"});
    // Even in the parent's log, self is the child's collider, which lets a body with several parts
    // tell which one was hit.
    EXPECT_EQ(ragdollLog->collisions.at(0).self, footCollider);
    // The foot hangs 0.5 below the body's origin and rests on the ground at y = 0.
    EXPECT_NEAR(foot->GetTransform()->Position().y, 0.25f, 0.05f);
}

struct ShotCase
{
    const char* name;
    CollisionDetectionMode mode;
    bool passesThrough;
};

class FastShotTest : public CollisionTest, public ::testing::WithParamInterface<ShotCase>
{
};

// At 3 units per step the discrete shot goes from x = 0 to 3 to 6 and never overlaps the wall,
// which spans 4.95 to 5.05. The continuous shot must stay on the near side and report one enter.
TEST_P(FastShotTest, AFastSmallShotStopsAtAThinWallOnlyWithContinuousDetection)
{
    GameObject* wall = Wall("Wall", Vector3(5.0f, 0.0f, 0.0f), Vector3(0.1f, 4.0f, 4.0f));
    auto* wallLog = wall->AddComponent<ContactLog>();
    GameObject* shot = Object("Shot", Vector3(0.0f));
    AddSphere(shot, 0.05f);
    Rigidbody* body = AddBody(shot, false, false);
    body->SetDetectionMode(GetParam().mode);
    body->SetVelocity(Vector3(150.0f, 0.0f, 0.0f)); // 3 units per step, 30 times its size
    Steps(10);

    const float x = shot->GetTransform()->Position().x;
    if (GetParam().passesThrough)
    {
        EXPECT_GT(x, 5.05f);
        EXPECT_TRUE(wallLog->events.empty());
    }
    else
    {
        EXPECT_LT(x, 4.95f);
        EXPECT_EQ(wallLog->Count("CollisionEnter:Shot"), 1);
    }
}

// The discrete case shows that the shot is fast enough to tunnel without the sweep.
INSTANTIATE_TEST_SUITE_P(Modes, FastShotTest,
                         ::testing::Values(ShotCase{"Discrete", CollisionDetectionMode::DISCRETE, true},
                                           ShotCase{"Continuous", CollisionDetectionMode::CONTINUOUS, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The values index the name table in MatrixName, so a new enumerator needs a name at the same
// position there.
enum class Matrix
{
    COLLIDE,
    IGNORE_BEFORE,
    IGNORE_WHILE_RESTING,
};

std::string MatrixName(const ::testing::TestParamInfo<Matrix>& info)
{
    static const char* const NAMES[] = {"Collide", "IgnoreBefore", "IgnoreWhileResting"};
    return NAMES[static_cast<int>(info.param)];
}

class CollisionMatrixTest : public CollisionTest, public ::testing::WithParamInterface<Matrix>
{
};

TEST_P(CollisionMatrixTest, IgnoredLayerPairsNeitherTouchNorNotify)
{
    constexpr int32_t GROUND = 9;
    constexpr int32_t CHARACTER = 10;
    // In this case the pair is ignored before any object exists, so no contact can ever form. The
    // resting case below makes the same call once the crate has had ten steps to settle on the
    // ground.
    if (GetParam() == Matrix::IGNORE_BEFORE)
        Physics::IgnoreLayerCollision(GROUND, CHARACTER);
    Wall("Ground", Vector3(0.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 20.0f), GROUND);
    // The trigger zone lies under the ground, from y = -3.5 to -2.5. A crate that drops past -4
    // has crossed it, so a missing trigger event shows that the matrix covers triggers as well as
    // solid contacts.
    GameObject* zone = Object("Zone", Vector3(0.0f, -3.0f, 0.0f), GROUND);
    AddBox(zone, Vector3(4.0f, 1.0f, 4.0f), true);
    GameObject* crate = Object("Crate", Vector3(0.0f, 0.6f, 0.0f), CHARACTER);
    AddBox(crate, Vector3(1.0f));
    AddBody(crate);
    auto* log = crate->AddComponent<ContactLog>();
    Steps(10);
    if (GetParam() == Matrix::IGNORE_WHILE_RESTING)
        Physics::IgnoreLayerCollision(GROUND, CHARACTER);
    // The crate released while resting has just these 50 steps to fall from 0.5 to below -4, so a
    // shorter run may fail the position check.
    Steps(50);

    const float y = crate->GetTransform()->Position().y;
    if (GetParam() == Matrix::COLLIDE)
    {
        EXPECT_NEAR(y, 0.5f, 0.05f);
        EXPECT_EQ(log->Count("CollisionEnter:Ground"), 1);
        EXPECT_TRUE(Physics::GetLayerCollisionMask(GROUND) & LayerMask::MaskOf(CHARACTER));
        return;
    }
    EXPECT_LT(y, -4.0f); // through the ground and through the trigger zone below it
    EXPECT_EQ(log->CountKind("TriggerEnter"), 0);
    // The layers are passed in the opposite order to the call that set them, which checks that the
    // setting is symmetric.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(CHARACTER, GROUND));
    EXPECT_FALSE(Physics::GetLayerCollisionMask(GROUND) & LayerMask::MaskOf(CHARACTER));
}

INSTANTIATE_TEST_SUITE_P(When, CollisionMatrixTest,
                         ::testing::Values(Matrix::COLLIDE, Matrix::IGNORE_BEFORE,
                                           Matrix::IGNORE_WHILE_RESTING),
                         MatrixName);

// The matrix entry is set once at the start and left alone; only the objects' layers change. The
// crate falls first because its own layer changes, then because the ground's does.
TEST_F(CollisionTest, ALayerSetAtRunTimeTakesEffectAtTheNextStep)
{
    constexpr int32_t GROUND = 9;
    constexpr int32_t BULLET = 13;
    Physics::IgnoreLayerCollision(GROUND, BULLET);
    GameObject* ground = Wall("Ground", Vector3(0.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 20.0f), GROUND);
    GameObject* crate = Object("Crate", Vector3(0.0f, 0.6f, 0.0f));
    AddBox(crate, Vector3(1.0f));
    AddBody(crate);
    Steps(20);
    ASSERT_NEAR(crate->GetTransform()->Position().y, 0.5f, 0.05f);

    crate->SetLayer(BULLET); // the body's layer
    Steps(30);
    EXPECT_LT(crate->GetTransform()->Position().y, -0.5f);

    // GROUND against GROUND is not ignored, so the crate lands again. Giving the ground the BULLET
    // layer then forms the same ignored pair with the roles swapped.
    crate->SetLayer(GROUND);
    crate->GetTransform()->SetPosition(Vector3(0.0f, 0.6f, 0.0f));
    Steps(20);
    ASSERT_NEAR(crate->GetTransform()->Position().y, 0.5f, 0.05f);
    ground->SetLayer(BULLET); // a static collider's layer
    Steps(30);
    EXPECT_LT(crate->GetTransform()->Position().y, -0.5f);
}

// Switches one body from kinematic to dynamic and back twice over: it hovers, falls, freezes in
// mid-air and finally lands.
TEST_F(CollisionTest, TheKinematicFlagSwitchesAtRunTime)
{
    Wall("Ground", Vector3(0.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 20.0f));
    GameObject* part = Object("Part", Vector3(0.0f, 3.0f, 0.0f));
    AddBox(part, Vector3(1.0f));
    Rigidbody* body = AddBody(part, true);
    Steps(20);
    EXPECT_FLOAT_EQ(part->GetTransform()->Position().y, 3.0f);

    body->SetIsKinematic(false);
    Steps(10);
    EXPECT_LT(part->GetTransform()->Position().y, 2.9f);
    EXPECT_LT(body->Velocity().y, -0.5f);

    body->SetIsKinematic(true);
    // One step passes before the height is sampled, so the comparison begins after the switch has
    // been through the simulation. The fall speed must be gone too, not just hidden.
    Steps(1);
    const float held = part->GetTransform()->Position().y;
    Steps(20);
    EXPECT_FLOAT_EQ(part->GetTransform()->Position().y, held);
    EXPECT_NEAR(glm::length(body->Velocity()), 0.0f, 1e-5f);

    body->SetIsKinematic(false);
    Steps(100);
    EXPECT_NEAR(part->GetTransform()->Position().y, 0.5f, 0.05f); // landed on the ground
}

TEST_F(CollisionTest, KinematicMovesCarryVelocityAndPushDynamicBodies)
{
    GameObject* pusher = Object("Pusher", Vector3(0.0f));
    AddBox(pusher, Vector3(1.0f));
    Rigidbody* pusherBody = AddBody(pusher, true);
    GameObject* crate = Object("Crate", Vector3(1.2f, 0.0f, 0.0f));
    AddBox(crate, Vector3(1.0f));
    AddBody(crate, false, false);

    for (int i = 1; i <= 20; ++i)
    {
        // Moving 0.1 per step of 0.02 s gives the velocity of 5 checked below. The gap between the
        // boxes is 0.2, so the pusher reaches the crate after about two moves. It ends at x = 2,
        // and two touching unit boxes put the crate near 3.
        pusherBody->MovePosition(Vector3(0.1f * i, 0.0f, 0.0f));
        Steps(1);
    }
    EXPECT_NEAR(pusher->GetTransform()->Position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(pusherBody->Velocity().x, 5.0f, 1e-3f);
    EXPECT_GT(crate->GetTransform()->Position().x, 2.9f); // kept ahead of the pusher

    // A Transform move is a teleport: no velocity to push with.
    pusher->GetTransform()->SetPosition(Vector3(-10.0f, 0.0f, 0.0f));
    Steps(1);
    EXPECT_EQ(pusherBody->Velocity(), Vector3(0.0f));
}

TEST_F(CollisionTest, SolidPairsReportOnlyWhenOneSideIsADynamicBody)
{
    Wall("Wall", Vector3(0.0f), Vector3(1.0f));
    GameObject* statue = Object("Statue", Vector3(0.0f, 0.0f, 3.0f));
    AddBox(statue, Vector3(1.0f));
    AddBody(statue, true);
    GameObject* walker = Object("Walker", Vector3(0.0f, 0.0f, 1.5f));
    AddBox(walker, Vector3(1.0f));
    Rigidbody* walkerBody = AddBody(walker, true);
    auto* log = walker->AddComponent<ContactLog>();
    Steps(1);
    for (float z : {0.8f, 2.2f}) // into the static wall, then into the other kinematic body
    {
        walker->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, z));
        Steps(2);
    }
    EXPECT_TRUE(log->events.empty());

    // The walker still overlaps the statue when it turns dynamic, so the pair starts to count
    // without any new movement. Gravity is switched off so that it does not fall away.
    walkerBody->SetIsKinematic(false);
    walkerBody->SetUseGravity(false);
    Steps(1);
    EXPECT_EQ(log->Count("CollisionEnter:Statue"), 1);
}

} // namespace
