// The leader point: its speed from the tuning, the camera-relative direction of the joystick
// (normalised, so a tiny push is full speed and no push is no direction), moving only while the
// joystick is held, the game manager's flags, the joystick registration, and a turned parent.

#include "SquadTestWorld.h"

#include "framework/gameplay/Input/MWVirtualJoystick.h"
#include "game/Squad/FlockLeader.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
using Engine::Vector2;
using Engine::Vector3;

constexpr float SPEED = 7.0f; // the soldiers' 6 of the shipped tuning, plus one
constexpr int FRAMES = 10;    // of 0.02 s: 1.4 units at full speed

class FlockLeaderTest : public Squad::Testing::SquadTestWorld
{
protected:
    // The main camera, then the leader point with its joystick, as a stage lays them out.
    FlockLeader* MakeScene(const Vector3& cameraAngles)
    {
        Engine::GameObject* camera = Engine::GameObject::Create("Main Camera");
        camera->SetTag(Engine::Camera::MAIN_CAMERA_TAG);
        camera->GetTransform()->SetEulerAngles(cameraAngles);
        m_camera = camera->AddComponent<Engine::Camera>();
        Engine::GameObject* point = Engine::GameObject::Create("Leader");
        m_joystick = point->AddComponent<MWGameplay::MWVirtualJoystick>();
        return point->AddComponent<FlockLeader>();
    }
    // The camera's axis in the ground plane, at unit length.
    static Vector3 Ground(Vector3 axis)
    {
        axis.y = 0.0f;
        return Engine::Vec3::Normalize(axis);
    }
    static void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f)
    {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }

    Engine::Camera* m_camera = nullptr;
    MWGameplay::MWVirtualJoystick* m_joystick = nullptr;
};

TEST_F(FlockLeaderTest, TheFirstUpdateMakesItThePointToFollowAndAJoystickReceiver)
{
    FlockLeader* leader = MakeScene(Vector3(0.0f));
    EXPECT_EQ(leader->MoveSpeed(), SPEED);
    EXPECT_EQ(leader->GetCamera(), m_camera);
    m_manager->PointToFollow = nullptr;
    Frame();
    EXPECT_EQ(m_manager->PointToFollow.Get(), leader);
    const auto& receivers = m_joystick->Controllables();
    EXPECT_TRUE(std::any_of(receivers.begin(), receivers.end(),
                            [leader](const auto& r) { return r.Get() == leader; }));
}

TEST_F(FlockLeaderTest, TheJoystickMovesThePointAlongTheCamerasGroundAxesAtFullSpeed)
{
    struct Case
    {
        const char* what;
        Vector3 cameraAngles;
        Vector2 offset;
        bool right; // expected along the camera's right rather than its forward
    };
    const Case cases[] = {
        {"up, camera unturned", {0, 0, 0}, {0, 1.0f}, false},
        {"up, camera turned 90 degrees and looking down", {50.0f, 90.0f, 0}, {0, 1.0f}, false},
        {"right, camera turned 90 degrees", {0, 90.0f, 0}, {1.0f, 0}, true},
        {"up, camera turned 225 degrees", {30.0f, 225.0f, 0}, {0, 0.5f}, false},
        {"a tiny push right, camera turned 30 degrees", {0, 30.0f, 0}, {1e-3f, 0}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Rebuild();
        FlockLeader* leader = MakeScene(c.cameraAngles);
        Frame();
        const Engine::Transform* view = m_camera->GetTransform();
        const Vector3 direction = Ground(c.right ? view->Right() : view->Forward());

        leader->ControlStart();
        leader->ControlChanged(c.offset);
        ExpectNear(leader->OffsetNew(), direction);
        Frames(FRAMES);
        ExpectNear(leader->GetTransform()->Position(), direction * (SPEED * 0.02f * FRAMES), 1e-3f);
    }
}

TEST_F(FlockLeaderTest, NoPushGivesNoDirectionAndNoNaN)
{
    FlockLeader* leader = MakeScene(Vector3(0, 90.0f, 0));
    Frame();
    for (Vector2 offset : {Vector2(0.0f), Vector2(1e-6f, -1e-6f)})
    {
        leader->ControlStart();
        leader->ControlChanged(offset);
        EXPECT_EQ(leader->OffsetNew(), Vector3(0.0f));
        Frames(3);
        EXPECT_EQ(leader->GetTransform()->Position(), Vector3(0.0f));
    }
}

TEST_F(FlockLeaderTest, ReleasingTheJoystickStopsThePointAndTheSquad)
{
    FlockLeader* leader = MakeScene(Vector3(0.0f));
    Frame();
    leader->ControlChanged(Vector2(0, 1.0f)); // before the start: the squad moves, the point not yet
    EXPECT_TRUE(m_manager->IsMoving);
    Frames(3);
    EXPECT_EQ(leader->GetTransform()->Position(), Vector3(0.0f));

    leader->ControlStart();
    EXPECT_TRUE(leader->MoveActive());
    Frames(FRAMES);
    const Vector3 reached = leader->GetTransform()->Position();
    ExpectNear(reached, Vector3(0, 0, SPEED * 0.02f * FRAMES), 1e-3f);

    leader->ControlStop();
    EXPECT_FALSE(m_manager->IsMoving);
    EXPECT_FALSE(leader->MoveActive());
    EXPECT_EQ(leader->OffsetNew(), Vector3(0, 0, 1.0f)) << "the last direction is kept";
    Frames(FRAMES);
    EXPECT_EQ(leader->GetTransform()->Position(), reached);
}

// Under a stage root laid at an angle and scaled, the point still goes where the camera says,
// at its speed.
TEST_F(FlockLeaderTest, ATurnedAndScaledParentDoesNotBendThePath)
{
    FlockLeader* leader = MakeScene(Vector3(0.0f));
    Engine::GameObject* root = Engine::GameObject::Create("SceneRoot");
    root->GetTransform()->SetPositionAndRotation(Vector3(3.0f, 0, 0), Engine::Quat::Euler(0, 70.0f, 0));
    root->GetTransform()->SetLocalScale(Vector3(2.0f));
    leader->GetTransform()->SetParent(root->GetTransform(), true);
    Frame();
    const Vector3 start = leader->GetTransform()->Position();
    leader->ControlStart();
    leader->ControlChanged(Vector2(1.0f, 0));
    Frames(FRAMES);
    ExpectNear(leader->GetTransform()->Position() - start, Vector3(SPEED * 0.02f * FRAMES, 0, 0), 1e-3f);
}

} // namespace
