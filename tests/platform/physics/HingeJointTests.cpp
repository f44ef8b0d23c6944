// Hinge joints: a pendulum swings within its limits about an axis local to its body, joined
// bodies pass through each other unless told to collide, a break force breaks the joint, and
// bad limits are errors.

#include "PhysicsFixture.h"

#include "platform/core/Quat.h"
#include "platform/physics/HingeJoint.h"
#include "platform/scene/World.h"

using namespace PhysicsTesting;

namespace
{

class HingeJointTest : public PhysicsTest
{
protected:
    // A 2 m bar lying along +x from the origin, hinged to the world at the origin about z: its
    // weight swings it down, a turn by negative angles. `turn` turns the bar's object about x
    // first, so that its local axes differ from the world's while it lies the same way.
    HingeJoint* Pendulum(const Quaternion& turn = Quaternion(1, 0, 0, 0))
    {
        GameObject* object = Object("Bar", Vector3(1.0f, 0.0f, 0.0f));
        object->GetTransform()->SetRotation(turn);
        AddBox(object, Vector3(2.0f, 0.2f, 0.2f));
        AddBody(object);
        auto* hinge = object->AddComponent<HingeJoint>();
        hinge->SetAnchor(Vector3(-1.0f, 0.0f, 0.0f));
        hinge->SetAxis(glm::inverse(turn) * Vector3(0.0f, 0.0f, 1.0f));
        return hinge;
    }
};

struct PendulumCase
{
    const char* name;
    bool useLimits;
    float min;
    float max;
    float lowest; // the lowest angle reached, within 3 degrees
    Quaternion turn;
};

class PendulumTest : public HingeJointTest, public ::testing::WithParamInterface<PendulumCase>
{
};

TEST_P(PendulumTest, APendulumSwingsAboutItsAnchorWithinItsLimits)
{
    const PendulumCase& c = GetParam();
    HingeJoint* hinge = Pendulum(c.turn);
    hinge->SetUseLimits(c.useLimits);
    hinge->SetLimits(JointLimits{c.min, c.max});
    Transform* bar = hinge->GetTransform();
    float lowest = 0.0f;
    float highest = 0.0f;
    float anchorDrift = 0.0f;
    for (int step = 0; step < 100; ++step)
    {
        Steps(1);
        // The angle the joint reports is the bar's turn about z (the bar stays in the xy plane).
        const Vector3 along = bar->TransformDirection(glm::inverse(c.turn) * Vector3(1, 0, 0));
        EXPECT_NEAR(along.z, 0.0f, 1e-3f);
        EXPECT_NEAR(hinge->Angle(), glm::degrees(std::atan2(along.y, along.x)), 0.5f);
        lowest = std::min(lowest, hinge->Angle());
        highest = std::max(highest, hinge->Angle());
        anchorDrift = std::max(anchorDrift, glm::length(bar->TransformPoint(hinge->Anchor())));
    }
    EXPECT_NEAR(lowest, c.lowest, 3.0f);
    EXPECT_LT(highest, 1.0f) << "nothing lifts it above where it started";
    EXPECT_LT(anchorDrift, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PendulumTest,
    ::testing::Values(PendulumCase{"Free", false, 0.0f, 0.0f, -180.0f, Quaternion(1, 0, 0, 0)},
                      PendulumCase{"Limited", true, -45.0f, 30.0f, -45.0f, Quaternion(1, 0, 0, 0)},
                      PendulumCase{"LimitedTurnedBody", true, -60.0f, 10.0f, -60.0f,
                                   Quat::Euler(90.0f, 0.0f, 0.0f)},
                      PendulumCase{"Locked", true, 0.0f, 0.0f, 0.0f, Quaternion(1, 0, 0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HingeJointTest, ALimitChangedWhileSwingingKeepsTheRestPose)
{
    HingeJoint* hinge = Pendulum();
    hinge->SetUseLimits(true);
    hinge->SetLimits(JointLimits{-30.0f, 30.0f});
    Steps(40);
    EXPECT_NEAR(hinge->Angle(), -30.0f, 3.0f);
    hinge->SetLimits(JointLimits{-100.0f, 30.0f});
    float lowest = 0.0f;
    for (int step = 0; step < 40; ++step)
    {
        Steps(1);
        lowest = std::min(lowest, hinge->Angle());
    }
    EXPECT_NEAR(lowest, -100.0f, 3.0f) << "counted from where it started, not from where it was";
}

struct CollisionCase
{
    const char* name;
    bool enableAtStart;
    bool enableLater;
    bool collide;
};

class JointCollisionTest : public HingeJointTest, public ::testing::WithParamInterface<CollisionCase>
{
};

TEST_P(JointCollisionTest, JoinedBodiesPassThroughEachOtherUnlessCollisionIsEnabled)
{
    // Two boxes overlapping by 0.2, hinged at the overlap, without gravity.
    GameObject* a = Object("A", Vector3(0.0f));
    AddBox(a, Vector3(1.0f));
    AddBody(a, false, false);
    auto* log = a->AddComponent<ContactLog>();
    GameObject* b = Object("B", Vector3(0.8f, 0.0f, 0.0f));
    AddBox(b, Vector3(1.0f));
    AddBody(b, false, false);
    auto* hinge = b->AddComponent<HingeJoint>();
    hinge->SetConnectedBody(a->GetComponent<Rigidbody>());
    hinge->SetAnchor(Vector3(-0.4f, 0.0f, 0.0f));
    hinge->SetAxis(Vector3(0.0f, 1.0f, 0.0f));
    hinge->SetEnableCollision(GetParam().enableAtStart);
    Steps(5);
    hinge->SetEnableCollision(GetParam().enableLater);
    Steps(5);
    EXPECT_EQ(log->Count("CollisionEnter:B") > 0, GetParam().collide);
    EXPECT_TRUE(hinge->IsLinked());
}

INSTANTIATE_TEST_SUITE_P(Cases, JointCollisionTest,
                         ::testing::Values(CollisionCase{"Default", false, false, false},
                                           CollisionCase{"Enabled", true, true, true},
                                           CollisionCase{"EnabledLater", false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BreakCase
{
    float breakForce;
    bool breaks;
};

class BreakForceTest : public HingeJointTest, public ::testing::WithParamInterface<BreakCase>
{
};

TEST_P(BreakForceTest, AJointBreaksUnderAForceAboveItsBreakForceAndIsDestroyed)
{
    // A 10 kg bar hanging from its end holds about 100 N at the hinge.
    Ref<HingeJoint> hinge = Pendulum();
    Rigidbody* bar = hinge->GetGameObject()->GetComponent<Rigidbody>();
    bar->SetMass(10.0f);
    hinge->SetBreakForce(GetParam().breakForce);
    Steps(60);
    EXPECT_EQ(!hinge, GetParam().breaks) << "a broken joint is destroyed";
    if (GetParam().breaks)
    {
        EXPECT_LT(bar->Position().y, -3.0f) << "the bar fell free";
    }
    else
    {
        EXPECT_GT(bar->Position().y, -2.1f);
    }
}

INSTANTIATE_TEST_SUITE_P(Forces, BreakForceTest,
                         ::testing::Values(BreakCase{20.0f, true}, BreakCase{1e5f, false}),
                         [](const auto& info) { return info.param.breaks ? "Breaks" : "Holds"; });

TEST_F(HingeJointTest, ABrokenJointReadsBrokenUntilTheFrameEnds)
{
    HingeJoint* hinge = Pendulum();
    struct Watcher : Behaviour
    {
        Ref<HingeJoint> hinge;
        bool sawBroken = false;
        void FixedUpdate() override { sawBroken = sawBroken || (hinge && hinge->IsBroken()); }
    };
    auto* watcher = GameObject::Create("Watcher")->AddComponent<Watcher>();
    watcher->hinge = hinge;
    Frame();
    hinge->SetBreakForce(1.0f);
    // Two steps in one frame: the joint breaks in the first and is still there in the second.
    Frame(0.04);
    EXPECT_TRUE(watcher->sawBroken);
    EXPECT_FALSE(watcher->hinge);
}

struct BadLimitCase
{
    const char* name;
    bool useLimits;
    JointLimits limits;
    const char* message; // null: no error
};

class BadHingeLimitTest : public HingeJointTest, public ::testing::WithParamInterface<BadLimitCase>
{
};

TEST_P(BadHingeLimitTest, BadLimitsAreAnErrorAndTheJointDoesNothing)
{
    HingeJoint* hinge = Pendulum();
    hinge->SetUseLimits(GetParam().useLimits);
    hinge->SetLimits(GetParam().limits);
    Steps(10);
    if (!GetParam().message)
    {
        EXPECT_EQ(m_log.Count(LogSeverity::ERROR), 0u);
        EXPECT_TRUE(hinge->IsLinked());
        return;
    }
    EXPECT_TRUE(m_log.Contains(LogSeverity::ERROR, std::string("HingeJoint on 'Bar': ") + GetParam().message))
        << (m_log.Entries().empty() ? "" : m_log.Entries().back().text);
    EXPECT_FALSE(hinge->IsLinked());
    EXPECT_EQ(hinge->Angle(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadHingeLimitTest,
    ::testing::Values(BadLimitCase{"MinAboveMax", true, {20.0f, 10.0f}, "m_limits.min is above m_limits.max"},
                      BadLimitCase{
                          "Beyond180", true, {-190.0f, 0.0f}, "m_limits.min must be between -180 and 180"},
                      BadLimitCase{"NaN", true, {NAN, 10.0f}, "m_limits are not finite"},
                      BadLimitCase{"NaNUnused", false, {0.0f, NAN}, "m_limits are not finite"},
                      BadLimitCase{"OutOfOrderUnused", false, {20.0f, 10.0f}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
