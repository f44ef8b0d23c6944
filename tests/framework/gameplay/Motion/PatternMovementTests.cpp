// Pattern movements at fixed steps: pass counts, ping-pong and reverse play, the phase offset,
// speed, each kind of property (a parent's scale included), spline paths whose curve leaves
// [0, 1], stopping with and without reset, and zero durations.

#include "support/TestWorld.h"
#include "support/VectorExpect.h"

#include "framework/gameplay/Motion/Pattern.h"
#include "framework/gameplay/Motion/PatternMovement.h"
#include "framework/gameplay/Motion/Spline.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using Engine::AnimationCurve;
using Engine::Vector3;
using MWGameplay::PatternMovement;
using MWGameplay::Spline;
using Type = PatternMovement::TYPE;

using Squad::Testing::ExpectNear;

// Checks how a movement turns elapsed time into a position, rotation, scale or place on a spline.
// The usual path is MakeMovement, then setters, then Play with a callback and a speed, then direct
// calls to Step, with the result read back from the moved transform. Calling Step by hand keeps
// the world's clock out of it, so the step sizes alone decide the expected numbers; the
// play-at-start test is the one that runs world frames instead. Settings are made before Play, and
// a test that changes the curve or direction afterwards calls Play again.
class PatternMovementTest : public Squad::Testing::TestWorld
{
protected:
    // A linear position movement from (0, 0, 0) to (10, 0, 0).
    PatternMovement* MakeMovement(float duration = 1.0f, Type type = Type::POSITION)
    {
        // A new object for each movement, so tests that loop over cases never start from a
        // transform the previous case has moved.
        Engine::GameObject* go = Engine::GameObject::Create("Moved");
        auto* movement = go->AddComponent<PatternMovement>();
        movement->SetPatternType(type);
        movement->SetDuration(duration);
        // The same two values serve the other types as well: a ROTATION movement reads them as
        // Euler angles in degrees and a SCALE movement as scales, which is why later tests set
        // them through the position setters.
        movement->SetPositionInitial(Vector3(0, 0, 0));
        movement->SetPositionEnd(Vector3(10, 0, 0));
        return movement;
    }

    // Reads the local x, because the movement writes local values; the default path runs along x,
    // so this one number tells how far a pass has come.
    float X(const PatternMovement* movement) const
    {
        return movement->MovementTransform()->LocalPosition().x;
    }

    // Steps until the movement stops (at most `limit` steps); returns the steps taken.
    int RunToEnd(PatternMovement* movement, float dt, int limit = 1000)
    {
        int steps = 0;
        // The limit keeps an endless movement from hanging the test. A result equal to the limit
        // therefore means the movement was still running, as long as no finite case needs that
        // many steps.
        while (movement->IsActive() && steps < limit)
        {
            movement->Step(dt);
            ++steps;
        }
        return steps;
    }
};

// The loop count is the number of extra passes: 0 gives one pass of 1 / 0.25 = 4 steps, and 2
// gives three passes, so 12 steps. The quarter steps are exact in binary, so rounding cannot add a
// step.
TEST_F(PatternMovementTest, LoopsAddPassesAndNegativeLoopsNeverEnd)
{
    struct Case
    {
        int32_t loops;
        int steps; // of 0.25 s over 1 s passes; 1000 means still running
    };
    for (const Case& c : {Case{0, 4}, Case{2, 12}, Case{-1, 1000}})
    {
        SCOPED_TRACE(c.loops);
        PatternMovement* movement = MakeMovement();
        movement->SetLoops(c.loops);
        int calls = 0;
        movement->Play([&calls](float) { ++calls; }, 0.0f, 1.0f);
        EXPECT_EQ(RunToEnd(movement, 0.25f), c.steps);
        // The callback belongs to the end of the whole movement, not to each pass: three passes
        // still make one call, and an endless movement makes none.
        EXPECT_EQ(calls, c.steps < 1000 ? 1 : 0);
        // An endless count stays as it was.
        EXPECT_EQ(movement->CurrentLoops(), c.loops < 0 ? c.loops : 0);
        EXPECT_EQ(movement->IsActive(), c.loops < 0);
    }
}

TEST_F(PatternMovementTest, CallbackGetsTheTimeLeftOver)
{
    PatternMovement* movement = MakeMovement();
    // Starts at a value the callback cannot report here, so a callback that never came would fail
    // the check below.
    float excess = -1.0f;
    movement->Play([&excess](float e) { excess = e; }, 0.0f, 1.0f);
    // Steps of 0.3 s pass the 1 s end on the fourth step, at 1.2 s, which leaves 0.2 s over. The
    // position must still be exactly the end value, not 12.
    RunToEnd(movement, 0.3f);
    EXPECT_NEAR(excess, 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(X(movement), 10.0f);
}

TEST_F(PatternMovementTest, PositionIsDividedByTheParentsWorldScale)
{
    PatternMovement* movement = MakeMovement(2.0f);
    Engine::GameObject* parent = Engine::GameObject::Create("Parent");
    parent->GetTransform()->SetLocalScale(Vector3(2, 0, 2)); // a flat axis is left undivided
    movement->MovementTransform()->SetParent(parent->GetTransform(), false);
    movement->SetPositionEnd(Vector3(10, 4, 0));
    movement->Play({}, 0.0f, 1.0f);
    // Half of the 2 s pass gives (5, 2, 0). Dividing x by the parent's 2 gives 2.5, while y stays
    // 2 because the parent's y scale is 0 and a division would not be finite.
    movement->Step(1.0f);
    ExpectNear(movement->MovementTransform()->LocalPosition(), Vector3(2.5f, 2, 0));
}

TEST_F(PatternMovementTest, PhaseStartsMidCycleAndWraps)
{
    PatternMovement* movement = MakeMovement();
    movement->SetInitialTime(0.5f);
    movement->Play({}, 0.0f, 1.0f);
    // Starts at ratio 0.5, wraps to 0 after 0.5 s and ends at ratio 0.5 after 1 s in all.
    const float expected[] = {7.5f, 10.0f, 2.5f, 5.0f};
    for (float x : expected)
    {
        // Checked before each step, so the wrap in the middle must not be taken for the end: the
        // phase shifts where the pass starts but not how long it lasts.
        ASSERT_TRUE(movement->IsActive());
        movement->Step(0.25f);
        EXPECT_NEAR(X(movement), x, 1e-4f);
    }
    EXPECT_FALSE(movement->IsActive());
}

// The first pass runs from the end when exactly one of reversed and backwards is set; both
// together cancel out, as the last row shows. Ping-pong then flips the direction on each following
// pass.
TEST_F(PatternMovementTest, PingpongAndReverseChooseEachPassDirection)
{
    struct Case
    {
        bool reversed;
        bool pingpong;
        bool backwards;    // started with PlayBackwards
        float quarters[3]; // x a quarter into each of three passes
    };
    const Case cases[] = {
        {false, false, false, {2.5f, 2.5f, 2.5f}}, {false, true, false, {2.5f, 7.5f, 2.5f}},
        {true, false, false, {7.5f, 7.5f, 7.5f}},  {true, true, false, {7.5f, 2.5f, 7.5f}},
        {false, true, true, {7.5f, 2.5f, 7.5f}},   {true, false, true, {2.5f, 2.5f, 2.5f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.reversed << c.pingpong << c.backwards);
        PatternMovement* movement = MakeMovement();
        movement->SetReversed(c.reversed);
        movement->SetPingpong(c.pingpong);
        movement->SetLoops(2);
        if (c.backwards)
            movement->PlayBackwards({}, 0.0f, 1.0f);
        else
            movement->Play({}, 0.0f, 1.0f);
        for (float x : c.quarters)
        {
            movement->Step(0.25f);
            EXPECT_NEAR(X(movement), x, 1e-4f);
            // Completes the pass exactly, 0.25 + 0.75 = 1 s, so no time is left over and the next
            // quarter is measured from the start of a new pass.
            movement->Step(0.75f);
        }
        EXPECT_FALSE(movement->IsActive());
    }
}

TEST_F(PatternMovementTest, SpeedMultiplierShortensEveryPass)
{
    PatternMovement* movement = MakeMovement();
    movement->SetLoops(1);
    // The last argument is the speed: at 2 a 1 s pass takes 0.5 s, so the first quarter second
    // already reaches the middle, x = 5. The two passes take 1 s in all, and three of the four
    // steps remain.
    movement->Play({}, 0.0f, 2.0f);
    movement->Step(0.25f);
    EXPECT_NEAR(X(movement), 5.0f, 1e-4f);
    EXPECT_EQ(RunToEnd(movement, 0.25f), 3); // two passes of 0.5 s
}

TEST_F(PatternMovementTest, RotationAndScaleFollowTheirValues)
{
    PatternMovement* rotation = MakeMovement(1.0f, Type::ROTATION);
    rotation->SetPositionEnd(Vector3(0, 90, 0));
    rotation->Play({}, 0.0f, 1.0f);
    rotation->Step(0.5f);
    // Halfway to 90 degrees is 45 degrees about y, which turns the forward axis to (sin 45, 0, cos
    // 45); 0.25 times pi is that angle in radians.
    ExpectNear(rotation->MovementTransform()->Forward(),
               Vector3(std::sin(0.25f * 3.14159265f), 0, std::cos(0.25f * 3.14159265f)));

    PatternMovement* scale = MakeMovement(1.0f, Type::SCALE);
    scale->SetPositionInitial(Vector3(1, 1, 1));
    scale->SetPositionEnd(Vector3(3, 5, 1));
    scale->Play({}, 0.0f, 1.0f);
    scale->Step(0.5f);
    ExpectNear(scale->MovementTransform()->LocalScale(), Vector3(2, 3, 1));

    // The curve shapes the amount and is limited to [0, 1] for values.
    scale->SetCurve(AnimationCurve::Linear(0.0f, -1.0f, 1.0f, 2.0f));
    // Playing again starts the pass over, although the earlier one stopped halfway. At 0.1 the
    // curve gives -1 + 3 * 0.1 = -0.7, held at 0, and at 0.9 it gives 1.7, held at 1. Had the old
    // 0.5 s been kept, the first reading would be 0.8 of the way.
    scale->Play({}, 0.0f, 1.0f);
    scale->Step(0.1f);
    ExpectNear(scale->MovementTransform()->LocalScale(), Vector3(1, 1, 1));
    scale->Step(0.8f);
    ExpectNear(scale->MovementTransform()->LocalScale(), Vector3(3, 5, 1));
}

TEST_F(PatternMovementTest, SplineMovementHoldsTheEndsWhenItsCurveLeavesTheRange)
{
    Engine::GameObject* path = Engine::GameObject::Create("Path");
    auto* spline = path->AddComponent<Spline>();
    spline->Reset(); // (1, 0, 0) to (4, 0, 0)
    PatternMovement* movement = MakeMovement(1.0f, Type::SPLINE);
    movement->SetSpline(spline);
    movement->SetOrientate(true);
    // The curve is -0.5 + 2t, and the spline's x is 1 + 3u. So u below 0 must hold x at 1, u = 0.5
    // gives 2.5, and u above 1 must hold x at 4.
    movement->SetCurve(AnimationCurve::Linear(0.0f, -0.5f, 1.0f, 1.5f));
    EXPECT_EQ(movement->GetSplineCount(), 1);
    movement->Play({}, 0.0f, 1.0f);
    movement->Step(0.1f); // u = -0.3
    EXPECT_NEAR(X(movement), 1.0f, 1e-4f);
    ExpectNear(movement->MovementTransform()->Forward(), Vector3(1, 0, 0));
    movement->Step(0.4f); // u = 0.5
    EXPECT_NEAR(X(movement), 2.5f, 1e-4f);
    movement->Step(0.4f); // u = 1.3
    EXPECT_NEAR(X(movement), 4.0f, 1e-4f);

    // Reversed passes read the curve from its end.
    movement->SetReversed(true);
    movement->Play({}, 0.0f, 1.0f);
    // Read forwards, a quarter of the pass would give curve(0.25) = 0 and x = 1, so reaching 4
    // shows that the direction took effect.
    movement->Step(0.25f); // u = curve(0.75) = 1
    EXPECT_NEAR(X(movement), 4.0f, 1e-4f);
    ExpectNear(movement->GetSplineDirection(0.5f), Vector3(1, 0, 0));
}

TEST_F(PatternMovementTest, ZeroDurationFinishesAtOnceAtTheEnd)
{
    PatternMovement* movement = MakeMovement(0.0f);
    float excess = -1.0f;
    movement->Play([&excess](float e) { excess = e; }, 0.0f, 1.0f);
    movement->Step(0.02f);
    EXPECT_FALSE(movement->IsActive());
    EXPECT_FLOAT_EQ(X(movement), 10.0f);
    EXPECT_FLOAT_EQ(excess, 0.0f); // the pass used none of the frame
}

TEST_F(PatternMovementTest, StopResetsEachKindAndPauseKeepsThePlace)
{
    Engine::GameObject* path = Engine::GameObject::Create("Path");
    auto* spline = path->AddComponent<Spline>();
    spline->Reset();
    // Each type gets its own movement with the same initial value (1, 1, 1), so the switch below
    // shows which property the reset writes back.
    for (Type type : {Type::POSITION, Type::SCALE, Type::ROTATION, Type::SPLINE, Type::DELAY})
    {
        SCOPED_TRACE(static_cast<int>(type));
        PatternMovement* movement = MakeMovement(1.0f, type);
        movement->SetSpline(spline);
        movement->SetPositionInitial(Vector3(1, 1, 1));
        Engine::Transform* moved = movement->MovementTransform();
        movement->Play({}, 0.0f, 1.0f);
        movement->Step(0.5f);
        const Vector3 position = moved->LocalPosition();
        const Vector3 scale = moved->LocalScale();
        movement->Pause();
        // A paused movement must ignore time, so the values are compared exactly and not within a
        // tolerance.
        movement->Step(0.25f);
        EXPECT_EQ(moved->LocalPosition(), position);
        EXPECT_EQ(moved->LocalScale(), scale);

        movement->Stop(true);
        EXPECT_FALSE(movement->IsActive());
        EXPECT_FLOAT_EQ(movement->Timer(), 0.0f);
        switch (type)
        {
        case Type::POSITION:
            ExpectNear(moved->LocalPosition(), Vector3(1, 1, 1));
            break;
        case Type::SCALE:
            ExpectNear(moved->LocalScale(), Vector3(1, 1, 1));
            break;
        case Type::ROTATION:
            ExpectNear(moved->Forward(), Engine::Quat::Euler(Vector3(1, 1, 1)) * Vector3(0, 0, 1));
            break;
        case Type::SPLINE:
            // A spline movement resets to the start of its path, not to the initial value.
            ExpectNear(moved->LocalPosition(), Vector3(1, 0, 0));
            break;
        case Type::DELAY:
            // A delay moves nothing, so the object is still at the origin where it was created,
            // although an initial value was set.
            ExpectNear(moved->LocalPosition(), Vector3(0, 0, 0));
            break;
        }
    }
}

TEST_F(PatternMovementTest, PlaysAtStartThroughTheWorldUnlessAPatternOwnsIt)
{
    PatternMovement* movement = MakeMovement();
    movement->SetPlayAtStart(true);
    movement->SetTimeOffset(0.25f);
    // The offset counts as time already played: 0.25 s plus this 0.25 s frame is half of the pass,
    // so x is 5.
    Frame(0.25);
    EXPECT_TRUE(movement->IsActive());
    EXPECT_NEAR(X(movement), 5.0f, 1e-4f);

    // The object stays dormant until both components are on it, so the pattern can find the
    // movement when construction finishes. It then clears the movement's own start, loop,
    // ping-pong and offset settings.
    Engine::GameObject* go = World().CreateDormantGameObject(World().ActiveScene(), "Patterned");
    auto* owned = go->AddComponent<PatternMovement>();
    owned->SetPlayAtStart(true);
    owned->SetLoops(3);
    owned->SetPingpong(true);
    owned->SetTimeOffset(1.0f);
    // With the pattern's own start turned off as well, nothing may start the movement, so the
    // inactive check after the next frame tests the cleared flag.
    go->AddComponent<MWGameplay::Pattern>()->SetPlayOnStart(false);
    World().FinishConstruction(go);
    EXPECT_FALSE(owned->PlayAtStart());
    EXPECT_EQ(owned->Loops(), 0);
    EXPECT_FALSE(owned->Pingpong());
    EXPECT_FLOAT_EQ(owned->TimeOffset(), 0.0f);
    Frame(0.25);
    EXPECT_FALSE(owned->IsActive());
}

TEST_F(PatternMovementTest, EditingHelpersGrabAndShiftValues)
{
    PatternMovement* movement = MakeMovement(1.0f, Type::SCALE);
    Engine::Transform* moved = movement->MovementTransform();
    moved->SetLocalScale(Vector3(2, 2, 2));
    movement->GrabScaleInitial();
    moved->SetLocalEulerAngles(Vector3(0, 45, 0));
    // The grab helpers go by their own name and not by the movement's type: this SCALE movement
    // takes its end from the rotation.
    movement->GrabRotationEnd();
    ExpectNear(movement->GetStart(), Vector3(2, 2, 2));
    ExpectNear(movement->GetEnd(), Vector3(0, 45, 0));
    // The offset is added to both ends, so (2, 2, 2) becomes (3, 2, 2) and (0, 45, 0) becomes (1,
    // 45, 0).
    movement->ApplyOffset(Vector3(1, 0, 0));
    ExpectNear(movement->Initial(), Vector3(3, 2, 2));
    ExpectNear(movement->End(), Vector3(1, 45, 0));

    // Another object can be the one moved.
    Engine::GameObject* other = Engine::GameObject::Create("Other");
    movement->SetMovementTarget(other->GetTransform());
    EXPECT_EQ(movement->MovementTransform(), other->GetTransform());
}

} // namespace
