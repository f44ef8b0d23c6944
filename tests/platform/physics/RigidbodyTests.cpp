/*
 * Checks how a Rigidbody answers to forces, setters, constraints, sleep, deactivation and removal.
 * Expected numbers are worked out by hand from the 0.02 s step. Tests of a single effect use a
 * ball without gravity, so nothing else changes its velocity, while those about falling and
 * resting use boxes with gravity. Many check the Transform as well as the body, since the
 * simulated pose has to be written back to the object.
 */
#include "PhysicsFixture.h"

#include <limits>

using namespace PhysicsTesting;

namespace
{

class RigidbodyTest : public PhysicsTest
{
protected:
    // A 2 kg ball without gravity.
    Rigidbody* Ball(const Vector3& at = Vector3(0.0f), const std::string& name = "Body")
    {
        // The default name matters: RefusalTest looks for 'Body' in the error text. The mass is
        // set explicitly because the expected speeds are divided by it.
        GameObject* object = Object(name, at);
        AddSphere(object, 0.25f);
        Rigidbody* body = AddBody(object, false, false);
        body->SetMass(2.0f);
        return body;
    }
};

struct ModeCase
{
    const char* name;
    ForceMode mode;
    float expectedSpeed; // after one step, for 10 along x on 2 kg
};

class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ModeCase>
{
};

TEST_P(ForceModeTest, EachModeChangesTheVelocityAsItsUnitsSay)
{
    Rigidbody* body = Ball();
    body->AddForce(Vector3(10.0f, 0.0f, 0.0f), GetParam().mode);
    Steps(1);
    EXPECT_NEAR(body->Velocity().x, GetParam().expectedSpeed, 1e-4f);
    Steps(1); // forces last one step, impulses happen once
    EXPECT_NEAR(body->Velocity().x, GetParam().expectedSpeed, 1e-4f);
}

// For 10 on 2 kg over 0.02 s: a force gives 10 / 2 * 0.02 = 0.1, an acceleration ignores the mass
// and gives 10 * 0.02 = 0.2, an impulse ignores the time and gives 10 / 2 = 5, and a velocity
// change ignores both and gives 10.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ModeCase{"Force", ForceMode::FORCE, 0.1f},
                                           ModeCase{"Acceleration", ForceMode::ACCELERATION, 0.2f},
                                           ModeCase{"Impulse", ForceMode::IMPULSE, 5.0f},
                                           ModeCase{"VelocityChange", ForceMode::VELOCITY_CHANGE, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, ThePoseIsWrittenBackAndATransformMoveTeleportsKeepingTheVelocity)
{
    Rigidbody* body = Ball();
    body->SetVelocity(Vector3(1.0f, 0.0f, 0.0f));
    Steps(10);
    EXPECT_NEAR(body->GetTransform()->Position().x, 0.2f, 1e-4f);

    // The next step must start from this position and not overwrite it with the body's old one at
    // 0.2. One step at 1 m/s then gives 10 + 0.02 = 10.02.
    body->GetTransform()->SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    Steps(1);
    EXPECT_NEAR(body->GetTransform()->Position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(body->Velocity().x, 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, DragIsALinearDecayPerStep)
{
    Rigidbody* body = Ball();
    body->SetDrag(1.0f);
    body->SetVelocity(Vector3(10.0f, 0.0f, 0.0f));
    Steps(50);
    // Each step multiplies the speed by 1 - drag * 0.02 = 0.98, which leaves about 3.642 after 50
    // steps. A true exponential would leave 3.679, well outside the tolerance, so this pins the
    // per-step formula.
    EXPECT_NEAR(body->Velocity().x, 10.0f * std::pow(0.98f, 50.0f), 1e-3f);
}

TEST_F(RigidbodyTest, ConstraintsFreezeAxes)
{
    GameObject* object = Object("Body", Vector3(0.0f, 3.0f, 0.0f));
    AddBox(object, Vector3(1.0f));
    Rigidbody* body = AddBody(object);
    // Gravity stays on and the velocity below points upwards, so the frozen y axis has to hold
    // against both.
    body->SetConstraints(RigidbodyConstraints::FREEZE_POSITION_Y | RigidbodyConstraints::FREEZE_ROTATION);
    body->SetVelocity(Vector3(0.0f, 5.0f, 1.0f));
    // Applied at an edge, away from the centre of mass, so it would spin the box if rotation were
    // free.
    body->AddForceAtPosition(Vector3(0.0f, 0.0f, 10.0f), Vector3(0.5f, 3.5f, 0.0f), ForceMode::IMPULSE);
    Steps(20);
    EXPECT_FLOAT_EQ(object->GetTransform()->Position().y, 3.0f);
    // The starting speed alone covers 20 * 0.02 * 1 = 0.4, so passing 0.5 shows that the push
    // still acts along the free axis.
    EXPECT_GT(object->GetTransform()->Position().z, 0.5f);
    EXPECT_EQ(body->AngularVelocity(), Vector3(0.0f));

    body->SetConstraints(RigidbodyConstraints::NONE);
    body->AddForceAtPosition(Vector3(0.0f, 0.0f, 10.0f), Vector3(0.5f, 3.5f, 0.0f), ForceMode::IMPULSE);
    Steps(1);
    EXPECT_GT(glm::length(body->AngularVelocity()), 0.1f); // the same push spins a free body
    // Below 3 after a single step: gravity acts again, and the upward speed of 5 set while the
    // axis was frozen is not released with the constraint.
    EXPECT_LT(object->GetTransform()->Position().y, 3.0f);
}

TEST_F(RigidbodyTest, SleepHoldsABodyUntilWokenUp)
{
    GameObject* object = Object("Body", Vector3(0.0f, 3.0f, 0.0f));
    AddBox(object, Vector3(1.0f));
    Rigidbody* body = AddBody(object);
    // Put to sleep in mid-air with gravity on: sleep alone has to keep it from falling.
    body->Sleep();
    Steps(10);
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_FLOAT_EQ(object->GetTransform()->Position().y, 3.0f);
    body->WakeUp();
    Steps(10);
    EXPECT_FALSE(body->IsSleeping());
    // Ten steps are 0.2 s, enough to fall about 0.2 m.
    EXPECT_LT(object->GetTransform()->Position().y, 2.9f);
}

// The values index NAMES in SupportName, so both must keep the same order.
enum class Support
{
    DEACTIVATED,
    MOVED_AWAY,
    BODY_UNDER_IT_REMOVED,
};

std::string SupportName(const ::testing::TestParamInfo<Support>& info)
{
    static const char* const NAMES[] = {"Deactivated", "MovedAway", "BodyUnderItRemoved"};
    return NAMES[static_cast<int>(info.param)];
}

class LostSupportTest : public RigidbodyTest, public ::testing::WithParamInterface<Support>
{
};

TEST_P(LostSupportTest, ASleepingBodyWakesWhenWhatItRestsOnGoes)
{
    // The ground's top is at y = 0, exactly where the underside of the crate rests.
    GameObject* ground = Wall("Ground", Vector3(0.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 20.0f));
    // Stays null in the other two cases, where the ground is a static collider.
    Rigidbody* groundBody = nullptr;
    if (GetParam() == Support::BODY_UNDER_IT_REMOVED)
    {
        // A dynamic body held in place, asleep with the crate (a kinematic one keeps waking it).
        groundBody = AddBody(ground, false, false);
        groundBody->SetConstraints(RigidbodyConstraints::FREEZE_ALL);
    }
    GameObject* crate = Object("Crate", Vector3(0.0f, 0.5f, 0.0f));
    AddBox(crate, Vector3(1.0f));
    Rigidbody* body = AddBody(crate);
    // Lets the contact between crate and ground form before the crate is put to sleep.
    Steps(5);
    body->Sleep();
    if (groundBody)
        groundBody->Sleep();
    // Shows that resting does not wake the crate by itself. Without this check, the wake-up below
    // could not be put down to the lost support.
    Steps(5);
    ASSERT_TRUE(body->IsSleeping());

    // Moved 50 m along z, the 20 m wide ground spans 40 to 60 and is no longer under the crate.
    // Both other cases deactivate the ground, with or without its body.
    if (GetParam() == Support::MOVED_AWAY)
        ground->GetTransform()->SetPosition(Vector3(0.0f, -0.5f, 50.0f));
    else
        ground->SetActive(false);
    Steps(30);
    EXPECT_FALSE(body->IsSleeping());
    // The crate began at 0.5, so it has dropped more than a metre and passed through where the
    // ground was.
    EXPECT_LT(crate->GetTransform()->Position().y, -0.5f);
}

INSTANTIATE_TEST_SUITE_P(Ways, LostSupportTest,
                         ::testing::Values(Support::DEACTIVATED, Support::MOVED_AWAY,
                                           Support::BODY_UNDER_IT_REMOVED),
                         SupportName);

TEST_F(RigidbodyTest, AnInactiveBodyKeepsItsVelocityAndTakesOneSetMeanwhile)
{
    Rigidbody* body = Ball();
    body->SetVelocity(Vector3(1.0f, 0.0f, 0.0f));
    Steps(1);
    body->GetGameObject()->SetActive(false);
    // Readable while the body is out of the simulation; a velocity set in that state must also
    // survive until it returns.
    EXPECT_EQ(body->Velocity(), Vector3(1.0f, 0.0f, 0.0f));
    body->SetAngularVelocity(Vector3(0.0f, 2.0f, 0.0f));
    Steps(5);
    body->GetGameObject()->SetActive(true);
    EXPECT_EQ(body->Velocity(), Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(body->AngularVelocity(), Vector3(0.0f, 2.0f, 0.0f));
    Steps(1);
    // Two active steps of 0.02 m each make 0.04; the five inactive ones add nothing.
    EXPECT_NEAR(body->GetTransform()->Position().x, 0.04f, 1e-4f); // did not move while inactive
}

TEST_F(RigidbodyTest, CollidersFollowTheBodysLife)
{
    Wall("Ground", Vector3(0.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 20.0f));
    GameObject* object = Object("Crate", Vector3(0.0f, 2.0f, 0.0f));
    BoxCollider* box = AddBox(object, Vector3(1.0f));
    Rigidbody* body = AddBody(object); // added after the collider: takes it over
    EXPECT_EQ(box->AttachedRigidbody(), body);

    // Re-activation enables the collider before the body; it still ends up on the body.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(box->AttachedRigidbody(), body);
    // Two seconds are enough to fall 1.5 m and settle. A collider left off the body would not stop
    // the fall, and the crate would end far below 0.5.
    Steps(100);
    EXPECT_NEAR(object->GetTransform()->Position().y, 0.5f, 0.05f); // fell and landed with its box

    // Removing the body hands the collider back to the world as a static one; it does not take the
    // collider with it.
    DestroyImmediate(body);
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    EXPECT_TRUE(box->IsInWorld());
    EXPECT_EQ(Overlap(Vector3(0.0f, 0.5f, 0.0f), 0.1f), std::vector<std::string>{"Crate/BoxCollider"});
    object->GetTransform()->SetPosition(Vector3(0.0f, 5.0f, 0.0f));
    Steps(10);
    EXPECT_EQ(object->GetTransform()->Position().y, 5.0f); // static now: nothing moves it
    // The static collider follows its Transform: queries find it at the new place.
    EXPECT_EQ(Overlap(Vector3(0.0f, 5.0f, 0.0f), 0.1f), std::vector<std::string>{"Crate/BoxCollider"});
}

struct Refusal
{
    const char* name;
    std::function<void(Rigidbody&)> call;
    // Text expected in the error: the field for a setter of a stored property, the method's name
    // for a velocity, force or move.
    const char* field;
};

class RefusalTest : public RigidbodyTest, public ::testing::WithParamInterface<Refusal>
{
};

TEST_P(RefusalTest, BadValuesAreRefusedWithAnErrorNamingTheObjectAndField)
{
    Rigidbody* body = Ball();
    // A moving body makes side effects visible: a refused call may neither stop it nor deflect it.
    body->SetVelocity(Vector3(1.0f, 0.0f, 0.0f));
    GetParam().call(*body);
    EXPECT_TRUE(m_log.Contains(LogSeverity::ERROR, "Rigidbody on 'Body'"));
    EXPECT_TRUE(m_log.Contains(GetParam().field));
    // The 2 kg come from Ball, and no drag and no constraints are the defaults, so each value must
    // read as it did before the call.
    EXPECT_EQ(body->Mass(), 2.0f);
    EXPECT_EQ(body->Drag(), 0.0f);
    EXPECT_EQ(body->Constraints(), RigidbodyConstraints::NONE);
    Steps(1);
    EXPECT_EQ(body->Velocity(), Vector3(1.0f, 0.0f, 0.0f));
    // One undisturbed step at 1 m/s moves it 0.02 m.
    EXPECT_NEAR(body->GetTransform()->Position().x, 0.02f, 1e-5f);
}

constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
constexpr float INFINITE = std::numeric_limits<float>::infinity();

// Each call passes a single bad value: out of range, not finite, or a constraint bit that stands
// for no axis.
INSTANTIATE_TEST_SUITE_P(
    Values, RefusalTest,
    ::testing::Values(
        Refusal{"ZeroMass", [](Rigidbody& b) { b.SetMass(0.0f); }, "m_mass"},
        Refusal{"NaNMass", [](Rigidbody& b) { b.SetMass(NOT_A_NUMBER); }, "m_mass"},
        Refusal{"NegativeDrag", [](Rigidbody& b) { b.SetDrag(-1.0f); }, "m_drag"},
        Refusal{"InfiniteAngularDrag", [](Rigidbody& b) { b.SetAngularDrag(INFINITE); }, "m_angularDrag"},
        Refusal{"UnknownConstraintBits",
                [](Rigidbody& b) { b.SetConstraints(static_cast<RigidbodyConstraints>(1)); },
                "m_constraints"},
        Refusal{"NaNVelocity", [](Rigidbody& b) { b.SetVelocity(Vector3(NOT_A_NUMBER)); }, "SetVelocity"},
        Refusal{"InfiniteForce",
                [](Rigidbody& b) { b.AddForce(Vector3(INFINITE, 0, 0), ForceMode::IMPULSE); }, "AddForce"},
        Refusal{"NaNMove", [](Rigidbody& b) { b.MovePosition(Vector3(NOT_A_NUMBER)); }, "MovePosition"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
