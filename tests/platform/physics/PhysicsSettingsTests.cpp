/*
 * Follows physics settings on their way into the running world: read from JSON through Reflect,
 * applied by Physics::ApplySettings, and read back through Physics, LayerMask and CurrentSettings.
 * Several tests share one table from GameSettings, and the bad-field cases each spoil one field of
 * it. The applied values are static state shared by the whole world, so one test checks that a
 * world reset restores the defaults. The last tests cover unknown layer names and layer numbers
 * outside 0..31.
 */
#include "PhysicsFixture.h"

#include "platform/assets/AuthoredReferences.h"
#include "platform/assets/JsonFieldReader.h"

#include <limits>

using namespace PhysicsTesting;

namespace
{

// The game's layer table.
PhysicsSettings GameSettings()
{
    // Starts from the defaults and changes only what the tests look at. The position of a name is
    // its layer number, so the empty strings must stay: removing one would shift "Bullet" away
    // from 13 and the matrix row below would belong to another layer.
    PhysicsSettings settings;
    settings.gravity = Vector3(0.0f, -20.0f, 0.0f);
    settings.layerNames = {
        "Default", "TransparentFX",  "Ignore Raycast", "",          "Water", "UI",          "",
        "",        "PostProcessing", "Ground",         "Character", "Enemy", "Environment", "Bullet"};
    // Bullets (13) collide with Ground, Enemy and Environment only. Character's row still lists
    // Bullet: a pair collides only if both rows agree, so the bullet row decides.
    settings.layerCollisionMatrix[13] = (1 << 9) | (1 << 11) | (1 << 12);
    settings.defaultSolverIterations = 6;
    return settings;
}

class PhysicsSettingsTest : public PhysicsTest
{
};

TEST_F(PhysicsSettingsTest, AppliedSettingsSetGravityTheMatrixAndTheLayerNames)
{
    ASSERT_TRUE(Physics::ApplySettings(GameSettings(), "PhysicsSettings.asset"));
    EXPECT_EQ(Physics::Gravity(), Vector3(0.0f, -20.0f, 0.0f));
    EXPECT_EQ(Physics::DefaultSolverIterations(), 6);
    // Row 13 lacks bit 10 while row 10 still has bit 13. One refusing row is enough, and the
    // answer is the same whichever layer is named first.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(13, 10));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 13));
    // Row 13 does not list itself either, so bullets ignore each other.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(13, 13));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(13, 11));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(10, 11));
    EXPECT_EQ(LayerMask::NameToLayer("Bullet"), 13);
    EXPECT_EQ(LayerMask::NameToLayer("Missing"), -1);
    EXPECT_EQ(LayerMask::LayerToName(11), "Enemy");
    // 1 << 11 is 2048 and 1 << 13 is 8192.
    EXPECT_EQ(LayerMask::GetMask({"Enemy", "Bullet"}), 2048 | 8192);

    const PhysicsSettings current = Physics::CurrentSettings();
    EXPECT_EQ(current.layerCollisionMatrix[13], (1 << 9) | (1 << 11) | (1 << 12));
    // The settings come back as they took effect, not as they were given: the bullet bit that
    // Character's row listed is now cleared, in agreement with row 13.
    EXPECT_EQ(current.layerCollisionMatrix[10] & (1 << 13), 0);
    EXPECT_EQ(current.layerNames[13], "Bullet");

    GameObject* ball = Object("Ball", Vector3(0.0f));
    AddSphere(ball, 0.25f);
    Rigidbody* body = AddBody(ball);
    Steps(10);
    // Ten steps of 0.02 s at -20 m/s² give 10 * 0.02 * -20 = -4 m/s, so the applied gravity
    // reaches the simulation as well as the getter.
    EXPECT_NEAR(body->Velocity().y, -4.0f, 1e-3f);
}

// Settings files name the fields as authored data always has, whatever the members are called.
TEST_F(PhysicsSettingsTest, AuthoredSettingsAreReadUnderTheirFieldNames)
{
    // In the matrix, 7 has the bits of layers 0 to 2 and -1 has all 32 bits. Two rows are enough
    // here because reading does not check the row count; ApplySettings does. The lists replace the
    // defaults and are not merged into them.
    const auto json = nlohmann::json::parse(R"({"m_gravity": [0, -20, 0], "m_layerCollisionMatrix": [7, -1],
        "m_layerNames": ["Default", "Ground"], "m_defaultSolverIterations": 6, "m_queriesHitTriggers": false})");
    PhysicsSettings settings;
    AuthoredReferences references;
    std::string error;
    ASSERT_TRUE(JsonFieldReader::Read(
        json, references, [&](Fields& f) { settings.Reflect(f); }, error))
        << error;
    EXPECT_EQ(settings.gravity, Vector3(0.0f, -20.0f, 0.0f));
    EXPECT_EQ(settings.layerCollisionMatrix, (std::vector<int32_t>{7, -1}));
    EXPECT_EQ(settings.layerNames, (std::vector<std::string>{"Default", "Ground"}));
    EXPECT_EQ(settings.defaultSolverIterations, 6);
    EXPECT_FALSE(settings.queriesHitTriggers);
}

struct BadSettings
{
    const char* name;
    // Damages one field of otherwise good settings.
    std::function<void(PhysicsSettings&)> spoil;
    // Text the log must contain. It may go beyond the field's name, as in "m_layerNames has 33
    // entries".
    const char* field;
};

class BadSettingsTest : public PhysicsSettingsTest, public ::testing::WithParamInterface<BadSettings>
{
};

TEST_P(BadSettingsTest, BadFieldsAreReportedByNameAndTheRestIsApplied)
{
    PhysicsSettings settings = GameSettings();
    GetParam().spoil(settings);
    // False means that something was refused, not that nothing was applied; the last check of this
    // test relies on that.
    EXPECT_FALSE(Physics::ApplySettings(settings, "PhysicsSettings.asset"));
    EXPECT_TRUE(m_log.Contains(LogSeverity::ERROR, "PhysicsSettings.asset"));
    EXPECT_TRUE(m_log.Contains(GetParam().field));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(13, 10)); // the good fields still took effect
}

// Fourteen rows is the shortest matrix that still holds row 13, so even that case can show the
// bullet row in effect. Thirty-three names is one more than there are layers.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadSettingsTest,
    ::testing::Values(
        BadSettings{"GravityNotFinite",
                    [](PhysicsSettings& s) { s.gravity.y = std::numeric_limits<float>::quiet_NaN(); },
                    "m_gravity"},
        BadSettings{"MatrixRowsMissing", [](PhysicsSettings& s) { s.layerCollisionMatrix.resize(14); },
                    "m_layerCollisionMatrix has 14 rows"},
        BadSettings{"TooManyNames", [](PhysicsSettings& s) { s.layerNames.resize(33, "Extra"); },
                    "m_layerNames has 33 entries"},
        BadSettings{"NoSolverIterations", [](PhysicsSettings& s) { s.defaultSolverIterations = 0; },
                    "m_defaultSolverIterations"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsSettingsTest, AWorldResetRestoresTheDefaults)
{
    Physics::ApplySettings(GameSettings());
    // Changed through its own setter after the settings were applied, so the reset has to cover
    // both ways of changing the state.
    Physics::SetQueriesHitTriggers(false);
    World().Reset();
    const PhysicsSettings defaults;
    const PhysicsSettings current = Physics::CurrentSettings();
    EXPECT_EQ(current.gravity, defaults.gravity);
    EXPECT_EQ(current.layerCollisionMatrix, defaults.layerCollisionMatrix);
    EXPECT_TRUE(current.queriesHitTriggers);
    // "Bullet" existed only in the applied table. "Ignore Raycast" is a default name, so finding
    // it at 2 shows that the names were restored and not just emptied.
    EXPECT_EQ(LayerMask::NameToLayer("Bullet"), -1);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
}

TEST_F(PhysicsSettingsTest, AnUnknownLayerNameAddsNothingToAMaskAndWarns)
{
    // No settings were applied here, so "UI" at 5 is a default name. The unknown name adds no bit
    // at all; its index of -1 must not be used as a shift.
    EXPECT_EQ(LayerMask::GetMask({"UI", "Nowhere"}), 1 << 5);
    EXPECT_TRUE(m_log.Contains(LogSeverity::WARNING, "'Nowhere'"));
}

TEST_F(PhysicsSettingsTest, LayerArgumentsOutsideTheTableAreRefused)
{
    // 32 is the first number past the table. The refused call must leave row 3 alone, which the
    // last check sees as -1, all bits set.
    Physics::IgnoreLayerCollision(3, 32);
    EXPECT_TRUE(m_log.Contains(LogSeverity::ERROR, "0..31"));
    EXPECT_EQ(Physics::GetLayerCollisionMask(-1), 0);
    EXPECT_EQ(Physics::GetLayerCollisionMask(3), -1);
}

} // namespace
