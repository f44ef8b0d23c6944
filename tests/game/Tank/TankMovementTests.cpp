// Driving the tank: the joystick moves it at the tank speed only while it is driven, the hull
// faces the way it goes, and with the joystick let go it stands and keeps its heading.

#include "TankTestWorld.h"

#include "game/Config/ConfigParams.h"
#include "platform/core/Vec3.h"

using Engine::Vector3;

namespace
{

class TankMovementTest : public Squad::Testing::TankTestWorld
{
};

TEST_F(TankMovementTest, TheJoystickDrivesTheTankOnlyWhileItIsDriven)
{
    Tank* tank = MakeTank();
    Frame();
    TankMovement* movement = tank->Movement();
    ASSERT_NE(movement, nullptr);
    EXPECT_FLOAT_EQ(movement->MoveSpeed(), ConfigParams::Instance().m_tankMoveSpeed);
    EXPECT_EQ(m_manager->PointToFollow.Get(), nullptr) << "the squad does not follow the tank";
    Engine::Transform* hull = movement->RotationPivot();
    const Vector3 start = tank->GetTransform()->Position();

    // Waiting: the joystick's calls arrive, but the tank stays.
    movement->ControlStart();
    movement->ControlChanged(Engine::Vector2(1.0f, 0.0f));
    EXPECT_TRUE(m_manager->IsMoving);
    RunSeconds(0.5);
    EXPECT_EQ(tank->GetTransform()->Position(), start);
    EXPECT_NEAR(Engine::Vec3::Dot(hull->Forward(), Engine::Vec3::FORWARD), 1.0f, 1e-5f);

    // Driven: 8 units a second along the joystick, the hull turned that way at once.
    movement->SetEnabled(true);
    Frame();
    const Vector3 from = tank->GetTransform()->Position();
    RunSeconds(1.0);
    EXPECT_NEAR(tank->GetTransform()->Position().x - from.x, ConfigParams::Instance().m_tankMoveSpeed, 0.05f);
    EXPECT_NEAR(tank->GetTransform()->Position().z, from.z, 1e-4f);
    EXPECT_NEAR(Engine::Vec3::Dot(hull->Forward(), Engine::Vec3::RIGHT), 1.0f, 1e-5f);

    // Let go: it stands and keeps facing its last direction.
    movement->ControlStop();
    EXPECT_FALSE(m_manager->IsMoving);
    const Vector3 stopped = tank->GetTransform()->Position();
    RunSeconds(0.5);
    EXPECT_EQ(tank->GetTransform()->Position(), stopped);
    EXPECT_NEAR(Engine::Vec3::Dot(hull->Forward(), Engine::Vec3::RIGHT), 1.0f, 1e-5f);
}

// The ground is 80 x 80 around the origin: driven at its edge, the tank slides along it.
TEST_F(TankMovementTest, TheTankKeepsToTheWalkableGround)
{
    Tank* tank = MakeTank("{}", Vector3(36.0f, 0.0f, 0.0f));
    Frame();
    TankMovement* movement = tank->Movement();
    movement->SetEnabled(true);
    movement->ControlStart();
    movement->ControlChanged(Engine::Vector2(1.0f, 1.0f));
    RunSeconds(1.5);
    const Vector3 at = tank->GetTransform()->Position();
    EXPECT_LE(at.x, 40.0f + TankMovement::MESH_REACH);
    EXPECT_GT(at.x, 39.0f);
    EXPECT_GT(at.z, 7.0f) << "sliding on along the edge";
}

} // namespace
