/*
 * Checks the explosion push twice: first as a plain calculation over a table of inputs, then
 * through Rigidbody, where mass and the kinematic flag come in. The strength is force * (1 -
 * distance / radius), directed from the centre to the body, and unusable inputs must give a zero
 * vector. The table needs no physics world, so a failure there points at the formula and not at
 * the simulation.
 */
#include "PhysicsFixture.h"

#include "platform/physics/ExplosionForce.h"

#include <cmath>
#include <limits>

using namespace PhysicsTesting;

namespace
{

struct ExplosionCase
{
    const char* name;
    float force;
    Vector3 centre;
    float radius;
    float upwardsModifier;
    Vector3 body;
    Vector3 expected;
};

class ExplosionForceTest : public ::testing::TestWithParam<ExplosionCase>
{
};

// Finiteness is asserted first, so a NaN or infinity ends the case with a clear cause before the
// components are compared.
TEST_P(ExplosionForceTest, PushFallsLinearlyToZeroAtTheRadiusAndIsNeverNaN)
{
    const ExplosionCase& c = GetParam();
    const Vector3 push = ExplosionForce::Compute(c.force, c.centre, c.radius, c.upwardsModifier, c.body);
    ASSERT_TRUE(std::isfinite(push.x) && std::isfinite(push.y) && std::isfinite(push.z));
    EXPECT_NEAR(push.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(push.y, c.expected.y, 1e-4f);
    EXPECT_NEAR(push.z, c.expected.z, 1e-4f);
}

constexpr float INF = std::numeric_limits<float>::infinity();
// The modifier lowers the centre by 2.5 for the direction only, so a body 2.5 to the side is
// pushed at 45 degrees. The strength still uses the real distance: 30 * (1 - 2.5 / 5) = 15, or 15
// / sqrt(2) = 10.6 per axis.
const float DIAGONAL = 15.0f / std::sqrt(2.0f);

// JustInside gives 30 * (1 - 4.9 / 5) = 0.6. A body exactly at the centre has no direction, so it
// gets the full force straight up, with or without a modifier. ZeroRadius also puts the body at
// the centre but expects zero, so the radius check must win over that rule.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExplosionForceTest,
    ::testing::Values(
        ExplosionCase{"Halfway", 30, Vector3(0), 5, 0, Vector3(2.5f, 0, 0), Vector3(15, 0, 0)},
        ExplosionCase{"JustInside", 30, Vector3(0), 5, 0, Vector3(0, 0, 4.9f), Vector3(0, 0, 0.6f)},
        ExplosionCase{"AtTheRadius", 30, Vector3(0), 5, 0, Vector3(5, 0, 0), Vector3(0)},
        ExplosionCase{"Beyond", 30, Vector3(0), 5, 0, Vector3(0, -7, 0), Vector3(0)},
        ExplosionCase{"AtTheCentre", 30, Vector3(1, 2, 3), 5, 0, Vector3(1, 2, 3), Vector3(0, 30, 0)},
        ExplosionCase{"AtTheCentreWithModifier", 100, Vector3(0), 5, 5, Vector3(0), Vector3(0, 100, 0)},
        ExplosionCase{"ModifierLiftsALevelBody", 30, Vector3(0), 5, 2.5f, Vector3(2.5f, 0, 0),
                      Vector3(DIAGONAL, DIAGONAL, 0)},
        ExplosionCase{"NegativeStrengthPulls", -30, Vector3(0), 5, 0, Vector3(2.5f, 0, 0),
                      Vector3(-15, 0, 0)},
        ExplosionCase{"ZeroRadius", 30, Vector3(0), 0, 0, Vector3(0), Vector3(0)},
        ExplosionCase{"NegativeRadius", 30, Vector3(0), -5, 0, Vector3(1, 0, 0), Vector3(0)},
        ExplosionCase{"InfiniteRadius", 30, Vector3(0), INF, 0, Vector3(1, 0, 0), Vector3(0)},
        ExplosionCase{"NaNStrength", std::nanf(""), Vector3(0), 5, 0, Vector3(1, 0, 0), Vector3(0)},
        ExplosionCase{"NaNCentre", 30, Vector3(std::nanf("")), 5, 0, Vector3(1, 0, 0), Vector3(0)},
        ExplosionCase{"InfiniteModifier", 30, Vector3(0), 5, INF, Vector3(1, 0, 0), Vector3(0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AddExplosionForcePushesDynamicBodiesAtTheirCentreOfMass)
{
    auto body = [this](const char* name, const Vector3& at, bool kinematic)
    {
        GameObject* object = Object(name, at);
        AddSphere(object, 0.1f);
        Rigidbody* rigid = AddBody(object, kinematic, false);
        // An impulse changes velocity by impulse / mass, so a mass of 2 halves the table's values:
        // 30 becomes 15 at the centre, and 15 becomes 7.5 at half the radius.
        rigid->SetMass(2.0f);
        return rigid;
    };
    Rigidbody* centre = body("Centre", Vector3(0.0f), false);
    Rigidbody* mid = body("Mid", Vector3(2.5f, 0.0f, 0.0f), false);
    Rigidbody* edge = body("Edge", Vector3(0.0f, 0.0f, 5.0f), false);
    Rigidbody* held = body("Held", Vector3(-2.5f, 0.0f, 0.0f), true);
    for (Rigidbody* rigid : {centre, mid, edge, held})
        rigid->AddExplosionForce(30.0f, Vector3(0.0f), 5.0f, 0.0f, ForceMode::IMPULSE);

    // The velocities are read before any step, so an impulse has to show in them at once.
    EXPECT_NEAR(glm::length(centre->Velocity() - Vector3(0.0f, 15.0f, 0.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(mid->Velocity() - Vector3(7.5f, 0.0f, 0.0f)), 0.0f, 1e-4f);
    EXPECT_EQ(edge->Velocity(), Vector3(0.0f));
    // A push through the centre of mass has no lever arm and must cause no spin.
    EXPECT_NEAR(glm::length(mid->AngularVelocity()), 0.0f, 1e-6f);
    // The kinematic body received the same call, and a step gives any wrongly stored push the
    // chance to move it.
    Steps(1);
    EXPECT_EQ(held->GetTransform()->Position(), Vector3(-2.5f, 0.0f, 0.0f));
}

} // namespace
