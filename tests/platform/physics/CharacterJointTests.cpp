// Character joints: a hanging chain keeps its swing limit, twist stays in its asymmetric range,
// the constraint comes and goes with its bodies, and a ragdoll template copies with its joints
// connecting the copy's own parts.

#include "PhysicsFixture.h"

#include "support/AllocationCount.h"
#include "support/ScratchDir.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Resources.h"
#include "platform/core/Quat.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/scene/World.h"

#include <filesystem>
#include <fstream>

using namespace PhysicsTesting;

namespace
{

// The angle between two directions, in degrees.
float DegreesBetween(const Vector3& a, const Vector3& b)
{
    // Rounding can push the dot product of two nearly parallel unit vectors just past 1, where
    // acos gives NaN; the clamp prevents that. The result lies between 0 and 180 and has no sign.
    // A zero vector has no direction and must not be passed.
    return glm::degrees(std::acos(glm::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

// Builds the bodies, joints and chains that the tests below share. They agree on one convention: a
// link's local x axis runs along it, with the upper joint point at -0.5 and the lower one at 0.5.
class CharacterJointTest : public PhysicsTest
{
protected:
    // A dynamic box of mass 1.
    Rigidbody* Part(const std::string& name, const Vector3& at, const Vector3& size)
    {
        GameObject* object = Object(name, at);
        AddBox(object, size);
        return AddBody(object);
    }
    // The joint is added to the object of `body`, and `anchor` is a point in that object's local
    // space. A null `connected` holds the body to the world. Both swing limits get the same angle,
    // so the bend allowed is alike in either direction.
    CharacterJoint* Join(Rigidbody* body, Rigidbody* connected, const Vector3& anchor, float swing = 40.0f)
    {
        auto* joint = body->GetGameObject()->AddComponent<CharacterJoint>();
        joint->SetConnectedBody(connected);
        joint->SetAnchor(anchor);
        joint->SetSwing1Limit(swing);
        joint->SetSwing2Limit(swing);
        return joint;
    }
    // Links of length 1 hanging down from the origin (each link's x axis points down), the first
    // held to the world at its top end.
    std::vector<Rigidbody*> Chain(int links, float swing)
    {
        std::vector<Rigidbody*> chain;
        for (int i = 0; i < links; ++i)
        {
            // Link i is centred at -0.5 - i: link 2 sits at -2.5 and reaches from -2 to -3, so its
            // upper end meets the lower end of link 1. The box is 0.9 long, which leaves a gap of
            // 0.1 between neighbouring boxes.
            Rigidbody* link =
                Part("Link" + std::to_string(i), Vector3(0.0f, -0.5f - static_cast<float>(i), 0.0f),
                     Vector3(0.9f, 0.2f, 0.2f));
            // Turns local +x to world -y, which makes the local point at -0.5 the upper end.
            link->GetTransform()->SetRotation(Quat::Euler(0.0f, 0.0f, -90.0f));
            // The link is pushed onto the chain after this, so chain.back() is still the one above
            // it.
            Join(link, i ? chain.back() : nullptr, Vector3(-0.5f, 0.0f, 0.0f), swing);
            chain.push_back(link);
        }
        return chain;
    }
    static Vector3 UpperEnd(Rigidbody* link)
    {
        // The joint's anchor, not the end of the box, which is at -0.45.
        return link->GetTransform()->TransformPoint(Vector3(-0.5f, 0, 0));
    }
    static Vector3 LowerEnd(Rigidbody* link)
    {
        return link->GetTransform()->TransformPoint(Vector3(0.5f, 0, 0));
    }
    static Vector3 Along(Rigidbody* link)
    {
        // Points straight down when the link hangs at rest.
        return link->GetTransform()->TransformDirection(Vector3(1, 0, 0));
    }
};

// Pooled ragdolls are made switched off and first link in the middle of a fight: the joint
// lists were sized when the joints were made, so that linking reaches no heap.
TEST_F(CharacterJointTest, ChainsMadeSwitchedOffLinkWithoutAllocating)
{
    SQUAD_REQUIRE_ALLOCATION_COUNT();
    constexpr int CHAINS = 6;
    // As many bodies without joints come and go first (switched on again once, the way a pooled
    // part comes back), so that the world's body lists are at their size and only the joints'
    // own lists are left to show.
    std::vector<GameObject*> loose;
    // 6 chains of 4 links make 24 bodies, so 24 loose ones are made. They stand 2 apart from x =
    // 50 on, away from each other and from the chains at the origin.
    for (int i = 0; i < CHAINS * 4; ++i)
        loose.push_back(Part("Loose" + std::to_string(i), Vector3(50.0f + 2.0f * static_cast<float>(i), 0, 0),
                             Vector3(0.9f, 0.2f, 0.2f))
                            ->GetGameObject());
    // The step before each switch lets the world take in the previous state. The round ends
    // switched off, so the loose bodies take no part while allocations are counted.
    for (bool active : {false, true, false})
    {
        Steps(1);
        for (GameObject* object : loose)
            object->SetActive(active);
    }
    std::vector<std::vector<Rigidbody*>> chains;
    for (int c = 0; c < CHAINS; ++c)
    {
        chains.push_back(Chain(4, 40.0f));
        // No step runs between making a chain and switching it off, so the counted step below is
        // the first one these links are active in.
        for (Rigidbody* link : chains.back())
            link->GetGameObject()->SetActive(false);
    }
    // Lets the world deal with everything just switched off before counting begins.
    Steps(1);

    // Counts from here on. Whatever needs the heap for the test itself, such as names and vectors,
    // has to be made above this line.
    Squad::Testing::AllocationCount count;
    for (const auto& chain : chains)
        for (Rigidbody* link : chain)
            link->GetGameObject()->SetActive(true);
    Steps(1);
    EXPECT_EQ(count.Value(), 0);
    // Zero allocations would also come from joints that never linked, so the links are checked as
    // well.
    for (const auto& chain : chains)
        for (Rigidbody* link : chain)
            EXPECT_TRUE(link->GetGameObject()->GetComponent<CharacterJoint>()->IsLinked());
}

struct ChainCase
{
    // In degrees, used for both swing axes of each joint in the chain.
    float swing;
    float kick; // sideways speed given to the lowest link
};

class HangingChainTest : public CharacterJointTest, public ::testing::WithParamInterface<ChainCase>
{
};

TEST_P(HangingChainTest, AChainHeldAtOneEndBendsNoFurtherThanItsSwingLimitAndHangs)
{
    const float swing = GetParam().swing;
    std::vector<Rigidbody*> chain = Chain(5, swing);
    Steps(1);
    chain.back()->SetVelocity(Vector3(GetParam().kick, 0.0f, 0.0f));
    float widest = 0.0f;
    float widestGap = 0.0f;
    for (int step = 0; step < 100; ++step)
    {
        // The peak over all steps is what counts: a chain that bends too far for a moment and
        // swings back would pass a check of its final pose.
        Steps(1);
        // The first link has no link above it, so it is measured against the direction it started
        // in, and its gap against the origin, where it is held.
        widest = std::max(widest, DegreesBetween(Vector3(0, -1, 0), Along(chain[0])));
        widestGap = std::max(widestGap, glm::length(UpperEnd(chain[0])));
        for (size_t i = 1; i < chain.size(); ++i)
        {
            widest = std::max(widest, DegreesBetween(Along(chain[i - 1]), Along(chain[i])));
            widestGap = std::max(widestGap, glm::distance(LowerEnd(chain[i - 1]), UpperEnd(chain[i])));
        }
    }
    // Together with the next check this forms a band: for a limit of 20 the widest bend must lie
    // between 17 and 23. The upper bound alone would also pass for a chain that hardly moved.
    EXPECT_LT(widest, swing + 3.0f);
    EXPECT_GT(widest, swing - 3.0f) << "the kick bends a joint to its limit";
    EXPECT_LT(widestGap, 0.05f) << "the links stay together";

    // Calmed down, it hangs straight from where it is held.
    for (Rigidbody* link : chain)
        link->SetDrag(3.0f);
    Steps(200);
    // Five links of length 1 below the origin put the lowest end at -5.
    EXPECT_LT(glm::distance(LowerEnd(chain.back()), Vector3(0.0f, -5.0f, 0.0f)), 0.05f);
    for (Rigidbody* link : chain)
        EXPECT_TRUE(link->GetGameObject()->GetComponent<CharacterJoint>()->IsLinked());
}

INSTANTIATE_TEST_SUITE_P(Limits, HangingChainTest,
                         ::testing::Values(ChainCase{20.0f, 8.0f}, ChainCase{45.0f, 12.0f}),
                         [](const auto& info) { return "Swing" + std::to_string(int(info.param.swing)); });

struct TwistCase
{
    const char* name;
    float spin; // radians per second about the twist axis, kept up every step
    // In degrees, with the sign of the side the arm is turned towards.
    float expected;
};

class TwistTest : public CharacterJointTest, public ::testing::WithParamInterface<TwistCase>
{
};

TEST_P(TwistTest, TwistStopsAtTheLimitOnItsSide)
{
    GameObject* object = Object("Arm", Vector3(0.0f));
    AddBox(object, Vector3(1.0f, 0.2f, 0.2f));
    Rigidbody* arm = AddBody(object, false, false);
    auto* joint = object->AddComponent<CharacterJoint>();
    // The two limits differ in size, so a joint that mixed up its sides or mirrored one of them
    // would stop at the wrong angle.
    joint->SetLowTwistLimit(-10.0f);
    joint->SetHighTwistLimit(60.0f);
    for (int step = 0; step < 80; ++step)
    {
        // Set afresh in each step, so the arm goes on pushing once it has reached the limit. The
        // angle read afterwards is then one the limit holds, not one the arm is passing through.
        arm->SetAngularVelocity(Vector3(GetParam().spin, 0.0f, 0.0f));
        Steps(1);
    }
    const Quaternion q = object->GetTransform()->Rotation();
    // For a turn about x alone, q.x is the sine and q.w the cosine of half the angle. At 60
    // degrees they are 0.5 and 0.866, atan2 gives 30, and doubling gives 60. Unlike DegreesBetween
    // this keeps the sign, which the low side needs.
    const float twist = glm::degrees(2.0f * std::atan2(q.x, q.w));
    EXPECT_NEAR(twist, GetParam().expected, 3.0f);
    // Also backs up the reading above, which is the whole rotation only while the arm's axis has
    // not moved.
    EXPECT_NEAR(DegreesBetween(Vector3(1, 0, 0), Along(arm)), 0.0f, 1.0f) << "no swing";
}

INSTANTIATE_TEST_SUITE_P(Sides, TwistTest,
                         ::testing::Values(TwistCase{"High", 1.0f, 60.0f}, TwistCase{"Low", -1.0f, -10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// What happens to a link of a two-link hanging chain, or to the joint between them.
enum class Event
{
    // The body is the lower link, which carries the joint; the connected one is the upper link.
    DESTROY_BODY,
    DESTROY_CONNECTED,
    DESTROY_JOINT,
    DESTROY_BODY_DEFERRED,
    DEACTIVATE_BODY,
    DEACTIVATE_CONNECTED,
    DISABLE_JOINT,
};

struct LifeCase
{
    const char* name;
    Event event;
    bool comesBack; // undoing it (reactivate, enable) links the joint again
};

class JointLifeTest : public CharacterJointTest, public ::testing::WithParamInterface<LifeCase>
{
};

TEST_P(JointLifeTest, TheConstraintLeavesWithEitherBodyOrTheJointAndComesBackWithThem)
{
    std::vector<Rigidbody*> chain = Chain(2, 30.0f);
    Rigidbody* top = chain[0];
    Rigidbody* bottom = chain[1];
    // A Ref tests false once its object is destroyed. The raw pointers do not, so below they are
    // used only after their Ref has been asked.
    const Ref<Rigidbody> topAlive = top;
    const Ref<Rigidbody> bottomAlive = bottom;
    Ref<CharacterJoint> joint = bottom->GetGameObject()->GetComponent<CharacterJoint>();
    Steps(10);
    // Without this, a joint that had never linked would pass the check for being unlinked after
    // the event.
    ASSERT_TRUE(joint->IsLinked());

    switch (GetParam().event)
    {
    case Event::DESTROY_BODY:
        DestroyImmediate(bottom->GetGameObject());
        break;
    case Event::DESTROY_CONNECTED:
        DestroyImmediate(top->GetGameObject());
        break;
    case Event::DESTROY_JOINT:
        DestroyImmediate(joint.Get());
        break;
    case Event::DESTROY_BODY_DEFERRED:
        // Hands over just the Rigidbody, not its game object, and the removal is not immediate, so
        // the joint has to cope with its body going away later.
        Destroy(bottom);
        break;
    case Event::DEACTIVATE_BODY:
        bottom->GetGameObject()->SetActive(false);
        break;
    case Event::DEACTIVATE_CONNECTED:
        top->GetGameObject()->SetActive(false);
        break;
    case Event::DISABLE_JOINT:
        joint->SetEnabled(false);
        break;
    }
    Steps(30); // every step after the event must be safe
    // The joint may be gone itself, either directly or along with its object; then there is
    // nothing left to ask.
    if (joint)
    {
        EXPECT_FALSE(joint->IsLinked());
    }
    // Tested only while the lower link still exists and is simulated. It started at -1.5, and a
    // link that was still held could not sink by a whole unit.
    if (bottomAlive && bottom->IsInWorld())
    {
        EXPECT_LT(bottom->Position().y, -2.5f) << "the lower link fell away";
    }
    // The upper link has a joint of its own to the world, which no event touches unless the link
    // itself is removed, so it must stay at its starting height of -0.5.
    if (topAlive && top->IsInWorld())
    {
        EXPECT_NEAR(top->Position().y, -0.5f, 0.05f) << "the upper link still hangs from the world";
    }
    if (!GetParam().comesBack)
        return;

    // Back as the pools bring things back: put where they started, then reactivated.
    for (int i = 0; i < 2; ++i)
    {
        // By now the lower link may have fallen far away. Without restoring the poses and clearing
        // the speeds, the joint would link two bodies that are apart and moving.
        chain[i]->GetTransform()->SetPositionAndRotation(Vector3(0.0f, -0.5f - static_cast<float>(i), 0.0f),
                                                         Quat::Euler(0.0f, 0.0f, -90.0f));
        chain[i]->SetVelocity(Vector3(0.0f));
        chain[i]->SetAngularVelocity(Vector3(0.0f));
    }
    // The same three calls undo whichever event the case caused, so no second switch is needed.
    top->GetGameObject()->SetActive(true);
    bottom->GetGameObject()->SetActive(true);
    joint->SetEnabled(true);
    Steps(40);
    EXPECT_TRUE(joint->IsLinked());
    EXPECT_LT(glm::distance(LowerEnd(top), UpperEnd(bottom)), 0.03f);
    EXPECT_NEAR(bottom->Position().y, -1.5f, 0.05f) << "held up again";
}

INSTANTIATE_TEST_SUITE_P(Events, JointLifeTest,
                         ::testing::Values(LifeCase{"DestroyBody", Event::DESTROY_BODY, false},
                                           LifeCase{"DestroyConnected", Event::DESTROY_CONNECTED, false},
                                           LifeCase{"DestroyJoint", Event::DESTROY_JOINT, false},
                                           LifeCase{"DestroyBodyAtFrameEnd", Event::DESTROY_BODY_DEFERRED,
                                                    false},
                                           LifeCase{"DeactivateBody", Event::DEACTIVATE_BODY, true},
                                           LifeCase{"DeactivateConnected", Event::DEACTIVATE_CONNECTED, true},
                                           LifeCase{"DisableJoint", Event::DISABLE_JOINT, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterJointTest, AJointWhoseConnectedBodyWasDestroyedWaitsForANewOne)
{
    std::vector<Rigidbody*> chain = Chain(2, 30.0f);
    auto* joint = chain[1]->GetGameObject()->GetComponent<CharacterJoint>();
    Steps(5);
    // Join uses null to mean the world, so a connected body that has been destroyed must be told
    // apart from one that was never set.
    DestroyImmediate(chain[0]->GetGameObject());
    Steps(5);
    EXPECT_FALSE(joint->IsLinked()) << "not held to the world in its place";
    // Placed relative to where the link is now, since it has been falling since its partner went.
    Rigidbody* other =
        Part("Other", chain[1]->Position() + Vector3(-1.0f, 0.0f, 0.0f), Vector3(0.9f, 0.2f, 0.2f));
    joint->SetConnectedBody(other);
    Steps(1);
    EXPECT_TRUE(joint->IsLinked());
    // Waiting for a new body is a normal state: neither the loss nor the new link may log an
    // error.
    EXPECT_EQ(m_log.Count(LogSeverity::ERROR), 0u);
}

struct BadCase
{
    const char* name;
    // Called with the joint while its object is switched off. One case destroys the body here, so
    // nothing may count on the limb's Rigidbody afterwards.
    std::function<void(CharacterJoint&)> spoil;
    // The part of the log line that follows the object's name.
    const char* message;
};

class BadCharacterJointTest : public CharacterJointTest, public ::testing::WithParamInterface<BadCase>
{
};

TEST_P(BadCharacterJointTest, BadDataIsAnErrorNamingTheObjectAndTheJointDoesNothing)
{
    Rigidbody* anchor = Part("Anchor", Vector3(0.0f), Vector3(0.5f));
    // A kinematic anchor does not fall. If it did, a limb still joined to it would sink too, and
    // the check for falling freely would prove nothing.
    anchor->SetIsKinematic(true);
    const Ref<Rigidbody> limb = Part("Limb", Vector3(1.0f, 0.0f, 0.0f), Vector3(0.5f));
    // Fetched while the body is sure to exist; the object is needed again after the case has done
    // its damage.
    GameObject* object = limb->GetGameObject();
    object->SetActive(false); // spoilt before it is enabled, as loaded data would be
    auto* joint = Join(limb.Get(), anchor, Vector3(-0.5f, 0.0f, 0.0f));
    GetParam().spoil(*joint);
    object->SetActive(true);
    Steps(25);
    EXPECT_TRUE(
        m_log.Contains(LogSeverity::ERROR, std::string("CharacterJoint on 'Limb': ") + GetParam().message))
        << (m_log.Entries().empty() ? "" : m_log.Entries().back().text);
    EXPECT_FALSE(joint->IsLinked());
    // Empty in the case that destroys the Rigidbody, where nothing is left to fall.
    if (limb)
    {
        EXPECT_LT(limb->Position().y, -0.1f) << "falls freely";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadCharacterJointTest,
    ::testing::Values(
        BadCase{"NoBody",
                [](CharacterJoint& j) { DestroyImmediate(j.GetGameObject()->GetComponent<Rigidbody>()); },
                "there is no Rigidbody"},
        BadCase{"ConnectedToItself",
                [](CharacterJoint& j) { j.SetConnectedBody(j.GetGameObject()->GetComponent<Rigidbody>()); },
                "m_connectedBody is the joint's own Rigidbody"},
        BadCase{"AnchorNaN", [](CharacterJoint& j) { j.SetAnchor(Vector3(NAN, 0, 0)); },
                "m_anchor is not finite"},
        BadCase{"AxisZero", [](CharacterJoint& j) { j.SetAxis(Vector3(0.0f)); }, "m_axis is zero"},
        BadCase{"SwingAxisAlongAxis", [](CharacterJoint& j) { j.SetSwingAxis(Vector3(2, 0, 0)); },
                "m_swingAxis is zero or parallel to m_axis"},
        BadCase{"SwingInfinite", [](CharacterJoint& j) { j.SetSwing1Limit(INFINITY); },
                "the limits are not finite"},
        BadCase{"SwingAbove180", [](CharacterJoint& j) { j.SetSwing2Limit(200.0f); },
                "m_swing2Limit must be between 0 and 180 degrees"},
        BadCase{"TwistOutOfOrder",
                [](CharacterJoint& j)
                {
                    // Either value is acceptable as a limit; the error is that 30 lies above 10.
                    j.SetLowTwistLimit(30.0f);
                    j.SetHighTwistLimit(10.0f);
                },
                "m_lowTwistLimit is above m_highTwistLimit"},
        BadCase{"BreakForceZero", [](CharacterJoint& j) { j.SetBreakForce(0.0f); },
                "m_breakForce must be above 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterJointTest, MendedDataLinksTheJoint)
{
    Rigidbody* limb = Part("Limb", Vector3(0.0f), Vector3(0.5f));
    auto* joint = Join(limb, nullptr, Vector3(0.0f));
    joint->SetSwing1Limit(NAN);
    Steps(1);
    EXPECT_FALSE(joint->IsLinked());
    // Setting a good value is enough for the joint to try again; it does not have to be switched
    // off and on.
    joint->SetSwing1Limit(20.0f);
    Steps(1);
    EXPECT_TRUE(joint->IsLinked());
    // Exactly one error: the bad value is reported once, and linking after the repair adds none.
    EXPECT_EQ(m_log.Count(LogSeverity::ERROR), 1u);
}

// A ragdoll as authored: pelvis, with the spine on it and the head on the spine.
constexpr const char* RAGDOLL = R"({
  "name": "Ragdoll", "id": "pelvis",
  "components": [ { "type": "Rigidbody", "fields": { "m_mass": 3 } },
                  { "type": "BoxCollider", "fields": { "m_size": [0.6, 0.3, 0.3] } } ],
  "children": [ {
    "name": "Spine", "id": "spine", "transform": { "position": [0, 0.6, 0] },
    "components": [ { "type": "Rigidbody", "fields": { "m_mass": 2 } },
                    { "type": "BoxCollider", "fields": { "m_size": [0.5, 0.7, 0.3] } },
                    { "type": "CharacterJoint", "fields": { "m_connectedBody": { "ref": "pelvis" },
                      "m_anchor": [0, -0.35, 0], "m_axis": [0, 1, 0], "m_swingAxis": [1, 0, 0],
                      "m_lowTwistLimit": -15, "m_highTwistLimit": 15, "m_swing1Limit": 30, "m_swing2Limit": 30 } } ],
    "children": [ {
      "name": "Head", "transform": { "position": [0, 0.6, 0] },
      "components": [ { "type": "Rigidbody" },
                      { "type": "SphereCollider", "fields": { "m_radius": 0.2 } },
                      { "type": "CharacterJoint", "fields": { "m_connectedBody": { "ref": "spine" },
                        "m_anchor": [0, -0.25, 0], "m_axis": [0, 1, 0], "m_swingAxis": [0, 0, 1],
                        "m_breakForce": 5000 } } ] } ] } ]
})";

// Writes the ragdoll to a scratch folder and makes that the asset root, so the test goes through
// the same load by name as any other template.
class RagdollTemplateTest : public CharacterJointTest
{
protected:
    void SetUp() override
    {
        CharacterJointTest::SetUp();
        // The JSON names its components by type, so the types must be registered before the
        // template is loaded.
        RegisterPhysicsComponents();
        std::filesystem::create_directories(m_root / "Resources");
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before anything loads it.
        std::ofstream(m_root / "Resources/Ragdoll.template.json") << RAGDOLL;
        AssetDatabase::SetRoot(m_root.Path());
    }
    void TearDown() override
    {
        // The root is set through a static call and outlasts this fixture. Left alone, it would
        // point later tests at the scratch folder of this one.
        AssetDatabase::SetDefaultRoot();
        CharacterJointTest::TearDown();
    }
    static Rigidbody* BodyAt(GameObject* root, const char* path)
    {
        // An empty path means the root itself and is not passed to Find. A path that leads nowhere
        // gives null instead of a crash.
        Transform* t = *path ? root->GetTransform()->Find(path) : root->GetTransform();
        return t ? t->GetGameObject()->GetComponent<Rigidbody>() : nullptr;
    }

    Engine::Testing::ScratchDir m_root;
};

TEST_F(RagdollTemplateTest, ATemplateRagdollLoadsAndEachCopyIsJoinedByItsOwnParts)
{
    GameObject* ragdoll = Resources::Load<GameObject>("Ragdoll");
    ASSERT_NE(ragdoll, nullptr);
    auto* templateSpine =
        ragdoll->GetTransform()->Find("Spine")->GetGameObject()->GetComponent<CharacterJoint>();
    ASSERT_NE(templateSpine, nullptr);
    EXPECT_EQ(templateSpine->ConnectedBody(), BodyAt(ragdoll, ""));
    EXPECT_EQ(templateSpine->LowTwistLimit(), -15.0f);
    // The template is only the pattern for copies: its reference is resolved, but its joint must
    // not act on the world.
    EXPECT_FALSE(templateSpine->IsLinked());

    // Centred at -0.5 and 1 thick, so the surface the ragdolls land on is at y = 0.
    Wall("Ground", Vector3(0.0f, -0.5f, 0.0f), Vector3(40.0f, 1.0f, 40.0f));
    // One copy starts upright and the other tilted by 80 degrees, 6 apart, so the joints are tried
    // in two poses and the ragdolls have room to fall.
    GameObject* copies[] = {Instantiate(ragdoll, Vector3(-3.0f, 2.0f, 0.0f), Quaternion(1, 0, 0, 0)),
                            Instantiate(ragdoll, Vector3(3.0f, 2.0f, 0.0f), Quat::Euler(0.0f, 0.0f, 80.0f))};
    Steps(150);
    for (GameObject* copy : copies)
    {
        SCOPED_TRACE(copy->GetTransform()->Position().x);
        for (const char* part : {"Spine", "Spine/Head"})
        {
            auto* joint = copy->GetTransform()->Find(part)->GetGameObject()->GetComponent<CharacterJoint>();
            const char* parentPath = std::string(part) == "Spine" ? "" : "Spine";
            // A reference copied as it stands would still lead to the template's body, or to the
            // other copy's; it has to lead to the part inside this copy.
            EXPECT_EQ(joint->ConnectedBody(), BodyAt(copy, parentPath)) << part;
            EXPECT_TRUE(joint->IsLinked()) << part;
            // As authored, the spine's anchor is 0.6 - 0.35 = 0.25 from the pelvis centre and the
            // head's is 0.6 - 0.25 = 0.35 from the spine's. The bound of 0.5 leaves some slack but
            // catches a part that has come off.
            const Vector3 anchor = joint->GetTransform()->TransformPoint(joint->Anchor());
            const Vector3 onParent = BodyAt(copy, parentPath)->Position();
            EXPECT_LT(glm::distance(anchor, onParent), 0.5f) << part << " stays on its parent";
        }
        // The upright copy's head starts at 2 + 0.6 + 0.6 = 3.2, so below 2 it has fallen. Its
        // sphere has a radius of 0.2, so a head resting on the ground stays above 0.1, while one
        // that sank through does not.
        const float headY = BodyAt(copy, "Spine/Head")->Position().y;
        EXPECT_LT(headY, 2.0f) << "it fell";
        EXPECT_GT(headY, 0.1f) << "onto the ground";
    }
    // Read from a copy, so it covers the whole way of the value from the JSON through the template
    // into the instance.
    EXPECT_EQ(copies[1]
                  ->GetTransform()
                  ->Find("Spine/Head")
                  ->GetGameObject()
                  ->GetComponent<CharacterJoint>()
                  ->BreakForce(),
              5000.0f);
    EXPECT_EQ(m_log.Count(LogSeverity::ERROR), 0u);
}

} // namespace
