#include "platform/camera/CameraRigFixture.h"

#include <cmath>
#include <limits>

using namespace Engine;
using namespace CameraTests;

namespace
{
class VirtualCameraTest : public CameraRigFixture
{
};

TEST_F(VirtualCameraTest, FollowOffsetIsInWorldAxesOrTurnsWithTheTarget)
{
    struct Case
    {
        FollowOffsetSpace space;
        Vector3 expected;
    };
    // The target faces +X (heading 90), so its local back (0, 0, -5) points to -X.
    const Case cases[] = {{FollowOffsetSpace::WORLD, {10, 2, -5}}, {FollowOffsetSpace::TARGET, {5, 2, 0}}};
    for (const Case& c : cases)
    {
        Transform* target = MakeTarget("target", Vector3(10, 0, 0));
        target->SetEulerAngles(Vector3(0, 90, 0));
        VirtualCamera* camera = MakeCamera("cam", Vector3(0, 0, 0));
        camera->SetFollow(target);
        camera->SetFollowOffset(Vector3(0, 2, -5));
        camera->SetOffsetSpace(c.space);
        Frame();
        ExpectNear(camera->GetTransform()->Position(), c.expected);
        DestroyImmediate(camera->GetGameObject());
    }
}

TEST_F(VirtualCameraTest, DampingLeavesOnePercentAfterItsTimeWhateverTheFrameRate)
{
    auto run = [this](int frames, double dt)
    {
        Restart();
        Transform* target = MakeTarget("target", Vector3(0));
        VirtualCamera* camera = MakeCamera("cam", Vector3(0));
        camera->SetFollow(target);
        camera->SetPositionDamping(Vector3(1.0f, 0.5f, 0.0f));
        Frame(); // live: starts on the target without damping
        target->SetPosition(Vector3(10, 10, 10));
        Frames(frames, dt);
        return camera->GetTransform()->Position();
    };

    Vector3 twoSmallSteps = run(2, 0.01);
    Vector3 oneLargeStep = run(1, 0.02);
    ExpectNear(twoSmallSteps, oneLargeStep, 1e-4f);
    // The lag left after dt is 0.01^(dt / damping); an undamped axis is exact.
    ExpectNear(oneLargeStep, Vector3(10 - 10 * std::pow(0.01f, 0.02f), 10 - 10 * std::pow(0.01f, 0.04f), 10));

    Vector3 afterOneSecond = run(50, 0.02);
    EXPECT_NEAR(afterOneSecond.x, 9.9f, 1e-3f); // 1% of the jump left after one damping time
    EXPECT_NEAR(afterOneSecond.y, 10.0f - 0.001f, 1e-3f);
}

TEST_F(VirtualCameraTest, AimsAtTheLookAtTargetOrKeepsItsOwnRotation)
{
    VirtualCamera* camera = MakeCamera("cam", Vector3(0));
    camera->GetTransform()->SetEulerAngles(Vector3(0, 30, 0));
    Frame();
    ExpectNear(camera->GetTransform()->EulerAngles(), Vector3(0, 30, 0)); // no LookAt: untouched

    Transform* target = MakeTarget("target", Vector3(5, 0, 0));
    camera->SetLookAt(target);
    Frame();
    ExpectNear(camera->GetTransform()->Forward(), Vector3(1, 0, 0));

    // Standing on the target there is no direction to look in: the aim is kept, never NaN.
    target->SetPosition(Vector3(0));
    Frame();
    ExpectNear(camera->GetTransform()->Forward(), Vector3(1, 0, 0));

    // Aim damping lags the same way as position damping.
    camera->SetAimDamping(1.0f);
    target->SetPosition(Vector3(0, 0, 5));
    Frame();
    float turned = Vec3::Angle(Vector3(1, 0, 0), camera->GetTransform()->Forward());
    EXPECT_NEAR(turned, 90.0f * (1.0f - std::pow(0.01f, 0.02f)), 0.05f);
}

TEST_F(VirtualCameraTest, TheLookAtOffsetMovesTheAimPointInWorldAxes)
{
    // The target turned away must not turn the offset: the camera aims 4 ahead along world +Z.
    Transform* target = MakeTarget("target", Vector3(0, 0, 0));
    target->SetEulerAngles(Vector3(0, 90, 0));
    VirtualCamera* camera = MakeCamera("cam", Vector3(0, 4, 0));
    camera->SetLookAt(target);
    camera->SetLookAtOffset(Vector3(0, 0, 4));
    Frame();
    ExpectNear(camera->GetTransform()->Forward(), Vec3::Normalize(Vector3(0, -4, 4)));
}

TEST_F(VirtualCameraTest, ACameraThatBecomesLiveStartsOnItsTargetAndBrokenTargetsFreezeIt)
{
    Transform* target = MakeTarget("target", Vector3(0));
    VirtualCamera* camera = MakeCamera("cam", Vector3(0));
    camera->SetFollow(target);
    camera->SetFollowOffset(Vector3(0, 0, -3));
    camera->SetPositionDamping(Vector3(5.0f));
    Frame();
    camera->SetEnabled(false);
    target->SetPosition(Vector3(20, 0, 0));
    Frame();
    ExpectNear(camera->GetTransform()->Position(), Vector3(0, 0, -3)); // not live: not moved
    camera->SetEnabled(true);
    Frame();
    ExpectNear(camera->GetTransform()->Position(), Vector3(20, 0, -3)); // no damping on the first step

    const Vector3 held = camera->GetTransform()->Position();
    target->SetPosition(Vector3(std::numeric_limits<float>::quiet_NaN(), 0, 0));
    Frames(2);
    ExpectNear(camera->GetTransform()->Position(), held);
    EXPECT_EQ(m_log.Count(LogSeverity::ERROR), 1u); // reported once, not every frame
    EXPECT_TRUE(m_log.Contains("VirtualCamera 'cam'"));

    DestroyImmediate(target->GetGameObject());
    Frame();
    ExpectNear(camera->GetTransform()->Position(), held);
}

} // namespace
