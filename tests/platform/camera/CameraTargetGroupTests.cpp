/*
 * Checks which members count toward a target group's bounding sphere and when the group moves
 * within a frame. Targets join with a weight and a radius; the sphere is then read directly, or a
 * frame is run in which the group moves to its centre, a virtual camera follows the group and the
 * brain shows that camera.
 */
#include "platform/camera/CameraRigFixture.h"

#include "platform/camera/CameraTargetGroup.h"

#include <limits>

using namespace Engine;
using namespace CameraTests;

namespace
{
class CameraTargetGroupTest : public CameraRigFixture
{
protected:
    CameraTargetGroup* MakeGroup(const Vector3& position = Vector3(0))
    {
        GameObject* object = GameObject::Create("group");
        object->GetTransform()->SetPosition(position);
        return object->AddComponent<CameraTargetGroup>();
    }
};

TEST_F(CameraTargetGroupTest, CentreAndRadiusCountOnlyLiveWeightedActiveMembers)
{
    CameraTargetGroup* group = MakeGroup();
    group->AddMember(MakeTarget("a", Vector3(0)), 1.0f, 1.0f);
    group->AddMember(MakeTarget("b", Vector3(4, 0, 0)), 3.0f, 0.5f);
    // The four targets that must not count stand 100 units out, so one that slipped in would throw
    // the centre or the radius far off.
    group->AddMember(MakeTarget("weightless", Vector3(100, 0, 0)), 0.0f, 1.0f);
    group->AddMember(MakeTarget("nan weight", Vector3(100, 0, 0)), std::numeric_limits<float>::quiet_NaN());
    Transform* inactive = MakeTarget("inactive", Vector3(-100, 0, 0));
    group->AddMember(inactive, 1.0f);
    // Deactivated only after joining, as the next target is destroyed after joining, so the group
    // has to judge its members when the sphere is computed.
    inactive->GetGameObject()->SetActive(false);
    Transform* dead = MakeTarget("dead", Vector3(0, -100, 0));
    group->AddMember(dead, 1.0f);
    DestroyImmediate(dead->GetGameObject());

    CameraTargetGroup::Sphere sphere = group->BoundingSphere();
    EXPECT_FALSE(sphere.empty);
    ExpectNear(sphere.centre, Vector3(3, 0, 0)); // (0 * 1 + 4 * 3) / 4
    // a reaches 3 + 1 from the centre, b only 1 + 0.5.
    EXPECT_NEAR(sphere.radius, 4.0f, 1e-5f);
}

TEST_F(CameraTargetGroupTest, MovesToItsCentreBeforeTheCamerasThatFollowIt)
{
    CameraTargetGroup* group = MakeGroup(Vector3(7, 7, 7));
    CameraBrain* brain = MakeBrain();
    VirtualCamera* camera = MakeCamera("cam", Vector3(0));
    camera->SetFollow(group->GetTransform());
    camera->SetFollowOffset(Vector3(0, 0, -10));

    Frame(); // no member counts: the group stays where it is
    ExpectNear(group->GetTransform()->Position(), Vector3(7, 7, 7));
    EXPECT_TRUE(group->BoundingSphere().empty);
    EXPECT_EQ(group->Radius(), 0.0f);

    Transform* a = MakeTarget("a", Vector3(2, 0, 0));
    Transform* b = MakeTarget("b", Vector3(4, 0, 0));
    group->AddMember(a);
    group->AddMember(b);
    // The default weights are equal, so the centre is (2 + 4) / 2 = 3 and the camera lands 10
    // behind it. A camera that moved before the group would still be following (7, 7, 7).
    Frame();
    // The same frame's late step: group, then camera, then brain.
    ExpectNear(group->GetTransform()->Position(), Vector3(3, 0, 0));
    ExpectNear(Shown(brain), Vector3(3, 0, -10));

    group->AddMember(b, 3.0f); // already a member: only its weight changes
    EXPECT_EQ(group->Members().size(), 2u);
    DestroyImmediate(a->GetGameObject());
    // Only b is left to count, so its weight of 3 cancels out and the centre is its own position
    // at x = 4.
    Frame();
    ExpectNear(Shown(brain), Vector3(4, 0, -10));
    group->AddMember(MakeTarget("c", Vector3(0)), 1.0f); // the dead member is dropped meanwhile
    EXPECT_EQ(group->Members().size(), 2u);
    EXPECT_TRUE(group->RemoveMember(b));
    EXPECT_FALSE(group->RemoveMember(b));
}

} // namespace
