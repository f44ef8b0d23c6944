/*
 * Checks the two jobs of GhostStage: IdOf makes an id from scene names, and the stage's position
 * and rotation convert poses between world and stage space. Ids must be accepted by GhostManager,
 * including its length limit. Poses are converted both ways, so ToLocal has to undo ToWorld.
 */
#include "game/Ghosts/GhostStage.h"

#include "framework/gameplay/Ghosts/GhostManager.h"
#include "platform/core/Quat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
TEST(GhostStageTest, TheIdIsMadeOfTheSceneNamesInSafeCharacters)
{
    // Names are joined by an underscore, and each unsafe byte becomes a dash: "../up" gives
    // "---up", and the two UTF-8 bytes of É give two dashes.
    const struct
    {
        std::vector<std::string> names;
        std::string id;
    } cases[] = {
        {{"Stage-1"}, "Stage-1"},
        {{"Stage-1", "Stage-2"}, "Stage-1_Stage-2"},
        {{"../up", "a b\\c"}, "---up_a-b-c"},
        {{"Étape"}, "--tape"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(GhostStage::IdOf(c.names), c.id);
        EXPECT_TRUE(MWGameplay::GhostManager::IsSafeGhostId(GhostStage::IdOf(c.names)));
    }
    // The two names differ only in their 80th character, so simply cutting them to the limit would
    // make them equal.
    const std::string longA = GhostStage::IdOf({std::string(80, 'a')});
    const std::string longB = GhostStage::IdOf({std::string(79, 'a') + "b"});
    EXPECT_EQ(longA.size(), MWGameplay::GhostManager::MAX_ID_LENGTH);
    EXPECT_TRUE(MWGameplay::GhostManager::IsSafeGhostId(longA));
    EXPECT_NE(longA, longB) << "long names end in a hash of the whole";
}

TEST(GhostStageTest, PosesGoIntoTheStagesFrameAndBack)
{
    const GhostStage laid("s", Engine::Vector3(10.0f, 0.0f, 40.0f), Engine::Quat::Euler(0.0f, 90.0f, 0.0f));
    // One unit forward in the stage is one unit along +X in the world when the stage is turned
    // 90 degrees.
    const Engine::Vector3 world = laid.ToWorld(Engine::Vector3(0.0f, 0.0f, 1.0f));
    // The stage's origin (10, 0, 40) plus one unit along +X gives (11, 0, 40).
    EXPECT_NEAR(world.x, 11.0f, 1e-5f);
    EXPECT_NEAR(world.z, 40.0f, 1e-5f);
    const Engine::Vector3 back = laid.ToLocal(world);
    EXPECT_NEAR(back.z, 1.0f, 1e-5f);
    EXPECT_NEAR(back.x, 0.0f, 1e-5f);
    const Engine::Quaternion heading = Engine::Quat::Euler(0.0f, 30.0f, 0.0f);
    EXPECT_NEAR(Engine::Quat::Angle(laid.ToWorld(laid.ToLocal(heading)), heading), 0.0f, 0.05f);
    // No rotation within the stage equals the stage's own 90 degree turn in the world.
    EXPECT_NEAR(Engine::Quat::EulerAngles(laid.ToWorld(Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f))).y, 90.0f,
                1e-3f);
}
} // namespace
