// The shipped tuning asset and the physics layer table.

#include "support/TestWorld.h"

#include "game/Config/ConfigParams.h"
#include "game/Config/Layers.h"
#include "game/GameComponents.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsSettingsAsset.h"

#include <string>
#include <utility>

namespace
{

// Adds the game's component types to the plain test world. No config is installed by hand, so
// Instance() has to supply the shipped one.
class ConfigParamsTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        RegisterGameComponents();
    }
};

// Every field is authored in the shipped asset (a missing or misspelt field would fail the
// load), and the lens presets give a usable camera.
TEST_F(ConfigParamsTest, TheShippedAssetLoadsWithUsableLensPresets)
{
    const ConfigParams& config = ConfigParams::Instance();
    EXPECT_EQ(config.ResourcePath(), "ConfigParams");
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);
    EXPECT_EQ(config.m_tankCrushForce, Engine::Vector2(10.0f, 20.0f));
    // A value above 1, so it cannot be read as a fraction between 0 and 1.
    EXPECT_GT(config.m_crushingPFXProbability, 1);
    EXPECT_GT(config.m_fovChangeDuration, 0.0f);
    // A perspective projection uses the tangent of half the angle, which grows without bound
    // towards 180 degrees and shrinks to nothing at 0. The limits keep each preset clear of both
    // ends.
    for (float fov : {config.m_oneKeyPERSPECTIVE, config.m_twoKeyPERSPECTIVE, config.m_threeKeyPERSPECTIVE})
    {
        EXPECT_GT(fov, 1.0f);
        EXPECT_LT(fov, 179.0f);
    }
    // Strictly rising presets: key 1 gives the narrowest view and key 3 the widest. Equal
    // neighbours fail as well.
    EXPECT_LT(config.m_oneKeyPERSPECTIVE, config.m_twoKeyPERSPECTIVE);
    EXPECT_LT(config.m_twoKeyPERSPECTIVE, config.m_threeKeyPERSPECTIVE);
    // Only the first size is compared with zero, since the rising order below carries the result
    // to the other two.
    EXPECT_GT(config.m_oneKeyOrtho, 0.0f);
    EXPECT_LT(config.m_oneKeyOrtho, config.m_twoKeyOrtho);
    EXPECT_LT(config.m_twoKeyOrtho, config.m_threeKeyOrtho);
}

TEST(LayersTest, EveryMaskIsOneShiftedByItsIndexAndNamesMatchTheEngine)
{
    struct Entry
    {
        const char* name;
        int32_t index;
        int32_t mask;
    };
    const Entry table[] = {
        {Layers::DEFAULT, Layers::DEFAULT_INDEX, Layers::DEFAULT_MASK},
        {Layers::TRANSPARENT_FX, Layers::TRANSPARENT_FX_INDEX, Layers::TRANSPARENT_FX_MASK},
        {Layers::IGNORE_RAYCAST, Layers::IGNORE_RAYCAST_INDEX, Layers::IGNORE_RAYCAST_MASK},
        {Layers::WATER, Layers::WATER_INDEX, Layers::WATER_MASK},
        {Layers::UI, Layers::UI_INDEX, Layers::UI_MASK},
        {Layers::POST_PROCESSING, Layers::POST_PROCESSING_INDEX, Layers::POST_PROCESSING_MASK},
        {Layers::GROUND, Layers::GROUND_INDEX, Layers::GROUND_MASK},
        {Layers::CHARACTER, Layers::CHARACTER_INDEX, Layers::CHARACTER_MASK},
        {Layers::ENEMY, Layers::ENEMY_INDEX, Layers::ENEMY_MASK},
        {Layers::ENVIRONMENT, Layers::ENVIRONMENT_INDEX, Layers::ENVIRONMENT_MASK},
        {Layers::BULLET, Layers::BULLET_INDEX, Layers::BULLET_MASK},
    };
    // Layer names are reached through static calls and can be changed by project settings, so the
    // check starts from the engine's own names whatever ran before.
    Engine::LayerMask::ResetLayerNames();
    int32_t seen = 0;
    for (const Entry& entry : table)
    {
        SCOPED_TRACE(entry.name);
        // An index of 3 needs the mask 8. The mask is compared with plain arithmetic first and
        // then with the engine's own conversion.
        EXPECT_EQ(entry.mask, 1 << entry.index);
        EXPECT_EQ(entry.mask, Engine::LayerMask::MaskOf(entry.index));
        // Holds the bits of the entries passed so far. A second entry with index 3 would find bit
        // 8 already set.
        EXPECT_EQ(seen & entry.mask, 0) << "two layers share an index";
        seen |= entry.mask;
        // The engine's built-in layers keep their names; the others are the game's to name.
        const std::string& engineName = Engine::LayerMask::LayerToName(entry.index);
        // An empty name means the engine leaves that layer open, so there is nothing to compare.
        if (!engineName.empty())
        {
            EXPECT_EQ(engineName, entry.name);
        }
    }
}

// The game's physics settings name every layer of the table at its index, and shots pass
// through soldiers.
TEST_F(ConfigParamsTest, TheShippedPhysicsSettingsNameTheTablesLayers)
{
    Engine::RegisterPhysicsComponents();
    // Everything below reads the state this call sets up, so a failure stops the test here.
    ASSERT_TRUE(Engine::PhysicsSettingsAsset::ApplyProjectSettings());
    const std::pair<const char*, int32_t> table[] = {
        {Layers::DEFAULT, Layers::DEFAULT_INDEX},
        {Layers::TRANSPARENT_FX, Layers::TRANSPARENT_FX_INDEX},
        {Layers::IGNORE_RAYCAST, Layers::IGNORE_RAYCAST_INDEX},
        {Layers::WATER, Layers::WATER_INDEX},
        {Layers::UI, Layers::UI_INDEX},
        {Layers::POST_PROCESSING, Layers::POST_PROCESSING_INDEX},
        {Layers::GROUND, Layers::GROUND_INDEX},
        {Layers::CHARACTER, Layers::CHARACTER_INDEX},
        {Layers::ENEMY, Layers::ENEMY_INDEX},
        {Layers::ENVIRONMENT, Layers::ENVIRONMENT_INDEX},
        {Layers::BULLET, Layers::BULLET_INDEX},
    };
    // Looks up from name to index, the opposite way to the mask test, so a misspelt name in the
    // settings shows up as a wrong index.
    for (const auto& [name, index] : table)
        EXPECT_EQ(Engine::LayerMask::NameToLayer(name), index) << name;
    EXPECT_TRUE(Engine::Physics::GetIgnoreLayerCollision(Layers::BULLET_INDEX, Layers::CHARACTER_INDEX));
    // The counterpart to the line above: settings that made bullets ignore everything would pass
    // the first check but fail this one.
    EXPECT_FALSE(Engine::Physics::GetIgnoreLayerCollision(Layers::BULLET_INDEX, Layers::ENEMY_INDEX));
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);
    // Puts the engine's names back, so the names applied here do not reach tests that run later in
    // the same process.
    Engine::LayerMask::ResetLayerNames();
}

} // namespace
