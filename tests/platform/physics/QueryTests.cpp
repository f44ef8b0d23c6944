/*
 * Checks what sphere overlaps and rays report, and when a collider starts and stops being
 * reported. Scenes are built from static walls, triggers and bodies with several parts, then
 * queried directly, because colliders count from the moment they are enabled. The only step runs
 * in the test for leaving colliders, ahead of its first query. Layer masks, the trigger argument
 * and the global trigger rule decide together what is listed.
 */
#include "PhysicsFixture.h"

using namespace PhysicsTesting;

namespace
{

// Layer numbers, not masks: a query needs `1 << ENEMY`.
constexpr int32_t ENEMY = 11;
constexpr int32_t ENVIRONMENT = 12;

struct OverlapCase
{
    const char* name;
    int32_t mask;
    // USE_GLOBAL defers to `queriesHitTriggers`; IGNORE and COLLIDE override it.
    QueryTriggerInteraction triggers;
    bool queriesHitTriggers;
    std::vector<std::string> expected;
};

class OverlapSphereTest : public PhysicsTest, public ::testing::WithParamInterface<OverlapCase>
{
};

// No step runs: colliders are in the queries as soon as they are enabled.
TEST_P(OverlapSphereTest, ListsEachColliderInReachOnceAndRespectsTheMask)
{
    // The query is a sphere of radius 1 at the origin. This object carries two colliders on one
    // body, and both must be listed, each once.
    GameObject* body = Object("Body", Vector3(0.5f, 0.0f, 0.0f), ENEMY);
    AddBox(body, Vector3(0.5f));
    AddSphere(body, 0.3f)->SetCenter(Vector3(0.0f, 0.0f, 0.3f));
    AddBody(body, false, false);
    GameObject* limb = Object("Limb", Vector3(0.5f, 0.6f, 0.0f), ENEMY);
    // Limb has no body of its own and hangs below Body's. It is still reported under its own name:
    // its centre is 0.78 from the origin, less its radius 0.2, so it is in reach.
    limb->GetTransform()->SetParent(body->GetTransform());
    AddSphere(limb, 0.2f);
    Wall("Crate", Vector3(-0.8f, 0.0f, 0.0f), Vector3(1.0f), ENEMY);
    // The only trigger in the scene, and so the only difference between the two expected lists.
    // Its surface is 0.8 - 0.5 = 0.3 from the origin.
    AddSphere(Object("Zone", Vector3(0.0f, -0.8f, 0.0f), ENEMY), 0.5f, true);
    // In reach, with its near face at 0.55, but on the other layer, so only the mask keeps it out
    // of the enemy results.
    Wall("Rock", Vector3(0.0f, 0.0f, 0.8f), Vector3(0.5f), ENVIRONMENT);
    Wall("Far", Vector3(5.0f, 0.0f, 0.0f), Vector3(1.0f), ENEMY);
    // Its box reaches into the query's box; the sphere itself stays 0.26 away.
    AddSphere(Object("Corner", Vector3(1.6f, 1.6f, 0.0f), ENEMY), 1.0f);

    const OverlapCase& c = GetParam();
    Physics::SetQueriesHitTriggers(c.queriesHitTriggers);
    EXPECT_EQ(Overlap(Vector3(0.0f), 1.0f, c.mask, c.triggers), c.expected);
}

// Written in sorted order, because Overlap sorts what it returns.
const std::vector<std::string> ENEMY_SOLIDS{"Body/BoxCollider", "Body/SphereCollider", "Crate/BoxCollider",
                                            "Limb/SphereCollider"};
const std::vector<std::string> ENEMY_ALL{"Body/BoxCollider", "Body/SphereCollider", "Crate/BoxCollider",
                                         "Limb/SphereCollider", "Zone/SphereCollider"};

// The first four cases pair the trigger argument with the global rule: USE_GLOBAL follows the rule
// both ways, IGNORE wins over a rule that is on, and COLLIDE wins over one that is off.
INSTANTIATE_TEST_SUITE_P(
    Masks, OverlapSphereTest,
    ::testing::Values(
        OverlapCase{"EnemyWithTriggers", 1 << ENEMY, QueryTriggerInteraction::USE_GLOBAL, true, ENEMY_ALL},
        OverlapCase{"EnemyIgnoringTriggers", 1 << ENEMY, QueryTriggerInteraction::IGNORE, true, ENEMY_SOLIDS},
        OverlapCase{"GlobalRuleOff", 1 << ENEMY, QueryTriggerInteraction::USE_GLOBAL, false, ENEMY_SOLIDS},
        OverlapCase{"ExplicitCollide", 1 << ENEMY, QueryTriggerInteraction::COLLIDE, false, ENEMY_ALL},
        OverlapCase{
            "Environment", 1 << ENVIRONMENT, QueryTriggerInteraction::USE_GLOBAL, true, {"Rock/BoxCollider"}},
        OverlapCase{"NoLayers", 0, QueryTriggerInteraction::USE_GLOBAL, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, OverlapSphereRefusesBadInputAndKeepsTheCallersVector)
{
    Wall("Crate", Vector3(0.0f), Vector3(1.0f));
    std::vector<Collider*> found;
    // Room for more than the query can find, so no result forces a reallocation and the buffer
    // address can be compared at the end.
    found.reserve(16);
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0.0f), 0.0f, found), 1u); // a point inside counts
    const Collider* const* storage = found.data();
    // A negative radius, a centre that is not a number and an infinite radius each give a count of
    // 0. None of them may swap out the caller's buffer.
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0.0f), -1.0f, found), 0u);
    EXPECT_EQ(Physics::OverlapSphere(Vector3(std::nanf("")), 1.0f, found), 0u);
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0.0f), std::numeric_limits<float>::infinity(), found), 0u);
    EXPECT_EQ(found.data(), storage);
}

// The values index SUBJECTS in LeavingName, so the order of both must match; the same holds for
// Removal and REMOVALS.
enum class Subject
{
    STATIC_COLLIDER,
    BODY_PART,
    TRIGGER,
};
enum class Removal
{
    DEACTIVATE_OBJECT,
    DISABLE_COLLIDER,
};

// Joins both parameters into a name such as "BodyPartDisableCollider". Test names must be unique
// and may not contain spaces.
std::string LeavingName(const ::testing::TestParamInfo<std::tuple<Subject, Removal>>& info)
{
    static const char* const SUBJECTS[] = {"StaticCollider", "BodyPart", "Trigger"};
    static const char* const REMOVALS[] = {"DeactivateObject", "DisableCollider"};
    return std::string(SUBJECTS[static_cast<int>(std::get<0>(info.param))]) +
           REMOVALS[static_cast<int>(std::get<1>(info.param))];
}

class LeavingQueriesTest : public PhysicsTest,
                           public ::testing::WithParamInterface<std::tuple<Subject, Removal>>
{
protected:
    // Asks in two ways, by overlap and by a ray from above, and expects both to agree. The ray
    // asks for triggers explicitly, while the overlap depends on the global rule, which is on by
    // default. The subject must stay at the origin, which is why its body has no gravity.
    bool Found()
    {
        const bool overlapped = !Overlap(Vector3(0.0f), 0.1f).empty();
        const bool hit = Physics::Raycast(Vector3(0.0f, 5.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 10.0f,
                                          Physics::ALL_LAYERS, QueryTriggerInteraction::COLLIDE);
        EXPECT_EQ(overlapped, hit);
        return overlapped;
    }
};

TEST_P(LeavingQueriesTest, ADeactivatedOrDisabledColliderLeavesQueriesAtOnceAndComesBackAtOnce)
{
    const auto [subject, removal] = GetParam();
    GameObject* object = Object("Subject", Vector3(0.0f));
    BoxCollider* box = AddBox(object, Vector3(1.0f), subject == Subject::TRIGGER);
    if (subject == Subject::BODY_PART)
        AddBody(object, false, false);
    // Lets the simulation process the object once before it is taken away.
    Steps(1);
    ASSERT_TRUE(Found());

    if (removal == Removal::DEACTIVATE_OBJECT)
        object->SetActive(false);
    else
        box->SetEnabled(false);
    // No step in between: the change has to show in the very next query.
    EXPECT_FALSE(Found());
    EXPECT_FALSE(box->IsInWorld());

    if (removal == Removal::DEACTIVATE_OBJECT)
        object->SetActive(true);
    else
        box->SetEnabled(true);
    EXPECT_TRUE(Found());
}

INSTANTIATE_TEST_SUITE_P(
    All, LeavingQueriesTest,
    ::testing::Combine(::testing::Values(Subject::STATIC_COLLIDER, Subject::BODY_PART, Subject::TRIGGER),
                       ::testing::Values(Removal::DEACTIVATE_OBJECT, Removal::DISABLE_COLLIDER)),
    LeavingName);

class RaycastTest : public PhysicsTest
{
protected:
    void SetUp() override
    {
        // The walls need the world that the base class sets up. Along +x a ray from the origin
        // meets the faces of Hidden at 1.25, Near at 2.5 and Far at 5.5; Behind lies the other way
        // and must never be hit.
        PhysicsTest::SetUp();
        Wall("Hidden", Vector3(1.5f, 0.0f, 0.0f), Vector3(0.5f), LayerMask::IGNORE_RAYCAST_LAYER);
        Wall("Near", Vector3(3.0f, 0.0f, 0.0f), Vector3(1.0f));
        Wall("Far", Vector3(6.0f, 0.0f, 0.0f), Vector3(1.0f));
        Wall("Behind", Vector3(-3.0f, 0.0f, 0.0f), Vector3(1.0f));
    }
};

TEST_F(RaycastTest, FindsTheNearestHitOnTheWantedLayers)
{
    RaycastHit hit;
    // The direction has length 2 but the distance below is 2.5 in world units, so the direction's
    // length does not scale the result.
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), Vector3(2.0f, 0.0f, 0.0f), hit));
    EXPECT_EQ(hit.collider->GetGameObject()->Name(), "Near");
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    EXPECT_NEAR(glm::length(hit.point - Vector3(2.5f, 0.0f, 0.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(hit.normal - Vector3(-1.0f, 0.0f, 0.0f)), 0.0f, 1e-4f);

    // Naming ALL_LAYERS brings in the ignore-raycast layer, which the default mask leaves out.
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), Vector3(1.0f, 0.0f, 0.0f), hit, 100.0f, Physics::ALL_LAYERS));
    EXPECT_EQ(hit.collider->GetGameObject()->Name(), "Hidden");
    // Ends at 2, short of Near at 2.5, and the default mask skips Hidden. The next two calls have
    // no usable direction or origin and report a miss.
    EXPECT_FALSE(Physics::Raycast(Vector3(0.0f), Vector3(1.0f, 0.0f, 0.0f), 2.0f));
    EXPECT_FALSE(Physics::Raycast(Vector3(0.0f), Vector3(0.0f), 10.0f));
    EXPECT_FALSE(Physics::Raycast(Vector3(std::nanf("")), Vector3(1.0f, 0.0f, 0.0f), 10.0f));
}

TEST_F(RaycastTest, RaycastAllListsEveryHitNearestFirst)
{
    std::vector<RaycastHit> hits;
    ASSERT_EQ(Physics::RaycastAll(Vector3(0.0f), Vector3(1.0f, 0.0f, 0.0f), hits), 2u);
    EXPECT_EQ(hits[0].collider->GetGameObject()->Name(), "Near");
    EXPECT_EQ(hits[1].collider->GetGameObject()->Name(), "Far");
    EXPECT_NEAR(hits[1].distance, 5.5f, 1e-4f);
    // The vector still holds two hits from the first call, yet the count is 3 and not 5: results
    // do not pile up.
    EXPECT_EQ(
        Physics::RaycastAll(Vector3(0.0f), Vector3(1.0f, 0.0f, 0.0f), hits, 100.0f, Physics::ALL_LAYERS), 3u);
}

TEST_F(PhysicsTest, ARayNamesThePartItHitsAndItsBody)
{
    GameObject* carrier = Object("Carrier", Vector3(0.0f, 0.0f, 5.0f));
    AddBox(carrier, Vector3(1.0f));
    Rigidbody* body = AddBody(carrier, true);
    GameObject* shield = Object("Shield", Vector3(0.0f, 0.0f, 4.0f));
    // The shield keeps its place in the world when parented: the ray meets it at 4 - 0.25 = 3.75,
    // in front of the carrier's face at 4.5. Having no body of its own, it reports the carrier's.
    shield->GetTransform()->SetParent(carrier->GetTransform());
    SphereCollider* part = AddSphere(shield, 0.25f);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), Vector3(0.0f, 0.0f, 1.0f), hit));
    EXPECT_EQ(hit.collider, part);
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_NEAR(hit.distance, 3.75f, 1e-4f);
    // At a height of 0.4 the ray passes over the sphere of radius 0.25 but still meets the box,
    // which reaches up to 0.5.
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 0.4f, 0.0f), Vector3(0.0f, 0.0f, 1.0f), hit));
    EXPECT_EQ(hit.collider->GetGameObject(), carrier);
}

} // namespace
