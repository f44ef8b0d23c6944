// The procedural pose: the animator moves a "Body" child by the base layer's motion and time,
// blends it during a fade, writes nothing while the pose holds still, and puts the body back
// when the object is deactivated.

#include "AnimatorTestSupport.h"

#include "platform/core/Quat.h"

#include <cmath>

using namespace Engine;
using namespace AnimatorTests;

namespace
{

class ProceduralPoseTest : public AnimatorWorld
{
protected:
    void SetUp() override
    {
        AnimatorWorld::SetUp();
        GameObject* bodyObject = GameObject::Create("Body");
        m_body = bodyObject->GetTransform();
        m_body->SetParent(m_unit->GetTransform());
        m_body->SetLocalPosition(Vector3(0.0f, 1.0f, 0.0f));
        m_animator->Rebind(); // the body arrived after the animator bound
    }

    void ExpectPose(const Vector3& position, float pitchDegrees)
    {
        EXPECT_NEAR(m_body->LocalPosition().x, position.x, 1e-4f);
        EXPECT_NEAR(m_body->LocalPosition().y, position.y, 1e-4f);
        EXPECT_NEAR(m_body->LocalPosition().z, position.z, 1e-4f);
        EXPECT_LT(Quat::Angle(m_body->LocalRotation(), Quat::Euler(pitchDegrees, 0.0f, 0.0f)), 0.05f);
    }

    Transform* m_body = nullptr;
};

TEST_F(ProceduralPoseTest, EachMotionPosesTheBody)
{
    struct Case
    {
        const char* state;
        float time;
        Vector3 position;
        float pitch;
    };
    const Case cases[] = {
        {"idle", 0.3f, Vector3(0.0f, 1.0f, 0.0f), 0.0f},     // still
        {"run", 0.25f, Vector3(0.0f, 1.08f, 0.0f), 10.0f},   // top of a bob, leaning forward
        {"run", 1.5f, Vector3(0.0f, 1.0f, 0.0f), 10.0f},     // a foot down, on a later loop
        {"jump", 0.5f, Vector3(0.0f, 1.5f, 0.0f), 0.0f},     // top of the hop
        {"attack", 0.5f, Vector3(0.0f, 1.0f, 0.35f), 20.0f}, // furthest into the lunge
        {"lie", 0.5f, Vector3(0.0f, 1.0f, 0.0f), -90.0f},    // flat on its back
        {"getup", 0.0f, Vector3(0.0f, 1.0f, 0.0f), 0.0f},    // no motion: rest pose
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.state) + " at " + std::to_string(c.time));
        m_animator->Play(c.state, 0, c.time);
        Frame(0.02);
        ExpectPose(c.position, c.pitch);
    }
}

TEST_F(ProceduralPoseTest, AFadeBlendsThePosesAndDeactivationRestoresTheBody)
{
    m_animator->Play("lie", 0, 0.0f);
    Frame(0.02);
    m_animator->CrossFadeInFixedTime("idle", 0.04f);
    Frame(0.02);
    ExpectPose(Vector3(0.0f, 1.0f, 0.0f), -90.0f); // the fade has just begun
    Frame(0.02);
    ExpectPose(Vector3(0.0f, 1.0f, 0.0f), -45.0f); // half way
    Frame(0.02);
    ExpectPose(Vector3(0.0f, 1.0f, 0.0f), 0.0f);

    m_animator->Play("attack", 0, 0.5f);
    Frame(0.02);
    m_unit->SetActive(false);
    ExpectPose(Vector3(0.0f, 1.0f, 0.0f), 0.0f);
}

TEST_F(ProceduralPoseTest, AStillPoseWritesNothing)
{
    m_animator->Play("lie", 0, 0.0f);
    Frame(0.02);
    const uint32_t version = m_body->Version();
    Frames(5, 0.02);
    EXPECT_EQ(m_body->Version(), version); // lying still: nothing for physics to re-sync
    m_animator->Play("run", 0, 0.1f);
    Frame(0.02);
    EXPECT_NE(m_body->Version(), version);
}

} // namespace
