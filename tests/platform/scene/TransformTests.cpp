/*
 * Checks how transforms combine down a hierarchy: world poses built from parent and local values,
 * reparenting, path lookup, activation taken over from a parent, and the limits on layers. Apart
 * from the layer test, the tests build their objects through one fixture helper, which gives an
 * object without a parent its pose, and link them afterwards with SetParent. The values passed to
 * the helper are therefore world values until that link is made, which is what the tests of kept
 * world poses rely on.
 */
#include "support/TestWorld.h"

#include "platform/core/Quat.h"

#include <cmath>

using namespace Engine;

namespace
{
class TransformTest : public Squad::Testing::TestWorld
{
protected:
    Transform* Make(const char* name, Vector3 position = Vector3(0.0f), Vector3 euler = Vector3(0.0f),
                    Vector3 scale = Vector3(1.0f))
    {
        Transform* t = GameObject::Create(name)->GetTransform();
        t->SetLocalPosition(position);
        t->SetLocalEulerAngles(euler);
        t->SetLocalScale(scale);
        return t;
    }
};

// Compares each axis with an absolute tolerance, since rotations bring in rounding. A failure is
// reported at a line in here, so `what` has to tell the calls of a test apart.
void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(TransformTest, ChildWorldPoseComposesParentRotationScaleAndPosition)
{
    Transform* parent = Make("parent", Vector3(10, 0, 0), Vector3(0, 90, 0), Vector3(2.0f));
    Transform* child = Make("child", Vector3(0, 0, 1));
    // The local pose stays as it was, so the offset (0, 0, 1) is now read in the parent's space:
    // scaled to (0, 0, 2), turned to (2, 0, 0), then moved by 10 to x = 12.
    child->SetParent(parent, false);
    // Heading 90 turns local forward into +X; scale 2 doubles the offset.
    ExpectNear(child->Position(), Vector3(12, 0, 0), "position");
    ExpectNear(child->Forward(), Vector3(1, 0, 0), "forward");
    ExpectNear(child->Right(), Vector3(0, 0, -1), "right");
    ExpectNear(child->Up(), Vector3(0, 1, 0), "up");
    ExpectNear(child->LossyScale(), Vector3(2.0f), "scale");

    parent->SetPosition(Vector3(0, 5, 0)); // children follow a moved parent
    ExpectNear(child->Position(), Vector3(2, 5, 0), "after parent moved");
    // The inverse undoes the steps in reverse: subtract (0, 5, 0), turn back by 90 degrees, then
    // halve, which gives the local offset again.
    ExpectNear(parent->InverseTransformPoint(child->Position()), Vector3(0, 0, 1), "inverse");
}

TEST_F(TransformTest, SetParentKeepsOrKeepsNotTheWorldPose)
{
    for (bool keepWorld : {true, false})
    {
        Transform* parent = Make("parent", Vector3(5, 0, 0), Vector3(0, 45, 0), Vector3(2.0f));
        Transform* child = Make("child", Vector3(1, 2, 3), Vector3(0, 10, 0));
        Quaternion worldRotation = child->Rotation();
        child->SetParent(parent, keepWorld);
        if (keepWorld)
        {
            ExpectNear(child->Position(), Vector3(1, 2, 3), "kept position");
            // A quaternion and its negative describe the same rotation, so the absolute value of
            // the dot product is compared.
            EXPECT_GT(std::fabs(Quat::Dot(child->Rotation(), worldRotation)), 0.9999f);
            ExpectNear(child->LossyScale(), Vector3(1.0f), "kept scale");
        }
        else
        {
            ExpectNear(child->LocalPosition(), Vector3(1, 2, 3), "kept local position");
            // Both turns are about Y, so the headings add up: 45 + 10 = 55.
            ExpectNear(child->EulerAngles(), Vector3(0, 55, 0), "composed rotation");
        }
        EXPECT_EQ(child->Parent(), parent);
        EXPECT_EQ(parent->ChildCount(), 1u);
        child->SetParent(nullptr, true);
        EXPECT_EQ(parent->ChildCount(), 0u);
    }
}

TEST_F(TransformTest, RefusesCyclesAndFindsChildrenByPath)
{
    Transform* a = Make("a");
    Transform* b = Make("b");
    Transform* c = Make("c");
    b->SetParent(a);
    c->SetParent(b);
    // c already hangs below a through b, so this link would close a loop. A refused call returns
    // false and leaves the parent as it was.
    EXPECT_FALSE(a->SetParent(c));
    EXPECT_FALSE(a->SetParent(a));
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(a->Find("b/c"), c);
    // A path starts at the direct children. c is a grandchild, so its bare name finds nothing.
    EXPECT_EQ(a->Find("c"), nullptr);
    EXPECT_EQ(c->Root(), a);
    EXPECT_TRUE(c->IsChildOf(a));
}

TEST_F(TransformTest, LookAtAndTranslateFollowTheLeftHandedAxes)
{
    Transform* t = Make("t");
    t->LookAt(Vector3(5, 0, 0));
    ExpectNear(t->EulerAngles(), Vector3(0, 90, 0), "look at +X is heading 90");
    t->Translate(Vector3(0, 0, 2)); // self space: along the new forward
    ExpectNear(t->Position(), Vector3(2, 0, 0), "translate self");
    t->Translate(Vector3(0, 0, 2), Space::WORLD);
    ExpectNear(t->Position(), Vector3(2, 0, 2), "translate world");
    Vector3 before = t->EulerAngles();
    t->LookAt(t->Position()); // looking at itself changes nothing and gives no NaN
    ExpectNear(t->EulerAngles(), before, "look at own position");
}

TEST_F(TransformTest, ZeroScaleParentGivesNoNaN)
{
    Transform* parent = Make("parent", Vector3(1, 1, 1), Vector3(0), Vector3(0.0f));
    Transform* child = Make("child", Vector3(3, 3, 3));
    // Keeping the world pose means dividing by the parent's scale, here zero. The test asks only
    // for finite results, not for a particular position.
    child->SetParent(parent, true);
    child->SetPosition(Vector3(4, 4, 4));
    Vector3 local = child->LocalPosition();
    EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y) && std::isfinite(local.z));
    Vector3 world = child->Position();
    EXPECT_TRUE(std::isfinite(world.x) && std::isfinite(world.y) && std::isfinite(world.z));
}

TEST_F(TransformTest, VersionGrowsWhenAnAncestorMoves)
{
    Transform* parent = Make("parent");
    Transform* child = Make("child");
    child->SetParent(parent);
    uint32_t seen = child->Version();
    parent->SetLocalPosition(Vector3(1, 0, 0));
    // Only inequality is checked: callers can rely on the version changing, not on by how much.
    EXPECT_NE(child->Version(), seen);
}

TEST_F(TransformTest, ReparentingIntoAnInactiveParentDeactivates)
{
    Transform* parent = Make("parent");
    Transform* child = Make("child");
    // Deactivated before the link is made, so the child's change of state comes from SetParent
    // alone.
    parent->GetGameObject()->SetActive(false);
    child->SetParent(parent);
    EXPECT_FALSE(child->GetGameObject()->ActiveInHierarchy());
    child->SetParent(nullptr);
    EXPECT_TRUE(child->GetGameObject()->ActiveInHierarchy());
}

TEST_F(TransformTest, LayersOutsideTheTableAreRefused)
{
    GameObject* go = GameObject::Create("go");
    go->SetLayer(31);
    EXPECT_EQ(go->Layer(), 31);
    go->SetLayer(32);
    go->SetLayer(-1);
    // 31 is the highest layer accepted. The two refused calls keep the old value and log one error
    // each.
    EXPECT_EQ(go->Layer(), 31);
    EXPECT_EQ(m_log.Count(LogSeverity::ERROR), 2u);
    go->SetTag("Player");
    EXPECT_TRUE(go->CompareTag("Player"));
}

} // namespace
