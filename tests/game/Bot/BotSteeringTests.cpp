#include "game/Bot/BotSteering.h"

#include "platform/core/Vec3.h"
#include "tests/support/VectorExpect.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Engine::Vector2;
using Engine::Vector3;
using Squad::Testing::ExpectNear;

TEST(BotSteeringTest, TheJoystickOffsetSendsTheLeaderAlongTheWantedDirection)
{
    // The leader turns the offset by minus the camera's heading: the offset must undo that.
    struct Case
    {
        Vector3 direction;
        float heading;
        Vector2 offset; // for length 10
    };
    const Case cases[] = {
        {{0, 0, 1}, 0.0f, {0, 10}},    // forward is up the screen
        {{1, 0, 0}, 0.0f, {10, 0}},    // right is right
        {{1, 0, 0}, 90.0f, {0, 10}},   // a camera facing +X: +X is up the screen
        {{0, 0, -1}, 180.0f, {0, 10}}, // a camera turned round
        {{3, 5, 4}, 0.0f, {6, 8}},     // height is ignored, length is fixed
    };
    for (const Case& c : cases)
    {
        const Vector2 offset = BotSteering::JoystickOffset(c.direction, c.heading, 10.0f);
        EXPECT_NEAR(offset.x, c.offset.x, 1e-3f) << c.heading;
        EXPECT_NEAR(offset.y, c.offset.y, 1e-3f) << c.heading;
        ExpectNear(BotSteering::GroundDirection(offset, c.heading),
                   Engine::Vec3::Normalize(Vector3(c.direction.x, 0.0f, c.direction.z)));
    }
    EXPECT_EQ(BotSteering::JoystickOffset(Vector3(0.0f, 2.0f, 0.0f), 30.0f, 10.0f), Vector2(0.0f))
        << "no ground direction, no drag";
}

TEST(BotSteeringTest, NearbyEnemiesBendThePathAwayAndFarOnesDoNot)
{
    const Vector3 squad(0.0f, 0.0f, 0.0f);
    const Vector3 goal(0.0f, 0.0f, 10.0f);
    ExpectNear(BotSteering::Direction(squad, goal, {}), Vector3(0, 0, 1));

    const std::vector<Vector3> far = {Vector3(2.0f, 0.0f, 7.0f), Vector3(-BotSteering::AVOID_RADIUS, 0, 0)};
    ExpectNear(BotSteering::Direction(squad, goal, far), Vector3(0, 0, 1));

    // A crowd on the right, ahead: the path swings left and still goes forward.
    const std::vector<Vector3> right = {Vector3(2.0f, 0.0f, 1.0f), Vector3(2.5f, 0.0f, 2.0f)};
    const Vector3 bent = BotSteering::Direction(squad, goal, right);
    EXPECT_LT(bent.x, -0.3f);
    EXPECT_NEAR(Engine::Vec3::Magnitude(bent), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(bent.y, 0.0f);

    // A crowd right ahead: turned aside by 45 degrees at most, never back.
    const std::vector<Vector3> ahead = {Vector3(0.5f, 0.0f, 1.0f), Vector3(0.3f, 0.0f, 0.5f),
                                        Vector3(0.1f, 0, 2)};
    const Vector3 round = BotSteering::Direction(squad, goal, ahead);
    EXPECT_GE(round.z, 0.7071f - 1e-4f);
    EXPECT_LT(round.x, 0.0f);

    // Nearer pushes harder.
    const Vector3 nearPush = BotSteering::CrowdPush(squad, std::vector<Vector3>{Vector3(1, 0, 0)});
    const Vector3 farPush = BotSteering::CrowdPush(squad, std::vector<Vector3>{Vector3(4, 0, 0)});
    EXPECT_LT(nearPush.x, farPush.x);
    EXPECT_LT(farPush.x, 0.0f);

    // An enemy exactly on the squad has no side; a goal reached with nobody near is no move.
    ExpectNear(BotSteering::CrowdPush(squad, std::vector<Vector3>{squad}), Vector3(0.0f));
    ExpectNear(BotSteering::Direction(goal, goal, {}), Vector3(0.0f));
}

} // namespace
