// Tweens of a transform: position, local position and scale (exact end values after an
// overshooting last step), the timed and the rate rotations, and targets that go away.

#include "tests/framework/gameplay/Tweens/TweenTestSupport.h"

#include "framework/gameplay/Tweens/CoroutineUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Quat.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <vector>

namespace
{

using Engine::Transform;
using Engine::Vector3;
using MWGameplay::CoroutineUtils;
using Type = MWGameplay::MWEase::Type;
using TweenTesting::Recorder;

// In degrees. It leaves room for the rounding of converting between quaternions and Euler angles.
constexpr float ANGLE_TOLERANCE = 1e-3f;

// The angle of the turn between two rotations, in degrees.
float AngleBetween(const Engine::Quaternion& a, const Engine::Quaternion& b)
{
    // Zero for equal orientations, whatever the sign of the quaternions, which comparing their
    // components would not give.
    return Engine::Quat::Angle(a, b);
}

// One tween together with the reader for the same space, so a single test body can cover world
// position, local position and local scale.
struct PoseCase
{
    const char* name;
    // Builds the tween of `t` from (0, 0, 0) to (10, -20, 5) over 1 s, unclamped.
    std::function<Engine::Routine(Transform*, CoroutineUtils::VectorCallback, CoroutineUtils::Action)> make;
    // Must read the property that `make` drives. Under the scaled parent of the test, a world
    // reader paired with a local tween would report different numbers.
    std::function<Vector3(const Transform&)> read;
};

void PrintTo(const PoseCase& c, std::ostream* os)
{
    *os << c.name;
}

// The three components differ in size and sign, so a swapped or dropped axis changes the result.
const Vector3 POSE_END(10.0f, -20.0f, 5.0f);

// The last argument, false, turns clamping off. That lets the last step go past the end, which is
// what makes the exact final value worth checking.
const PoseCase POSES[] = {
    {"MoveTo",
     [](Transform* t, auto cb, auto done)
     { return CoroutineUtils::MoveTo(t, Vector3(0.0f), POSE_END, 1.0f, Type::LINEAR, cb, done, false); },
     [](const Transform& t) { return t.Position(); }},
    {"MoveToLocal",
     [](Transform* t, auto cb, auto done)
     { return CoroutineUtils::MoveToLocal(t, Vector3(0.0f), POSE_END, 1.0f, Type::LINEAR, cb, done, false); },
     [](const Transform& t) { return t.LocalPosition(); }},
    {"ScaleTo",
     [](Transform* t, auto cb, auto done)
     { return CoroutineUtils::ScaleTo(t, Vector3(0.0f), POSE_END, 1.0f, Type::LINEAR, cb, done, false); },
     [](const Transform& t) { return t.LocalScale(); }},
};

class PoseTween : public TweenTesting::TweenWorld, public ::testing::WithParamInterface<PoseCase>
{
};

// Under a moved and scaled parent, so that world and local values differ.
TEST_P(PoseTween, RunsFromTheGivenStartAndEndsExactlyOnTheTarget)
{
    const PoseCase& c = GetParam();
    Transform* parent = Engine::GameObject::Create("parent")->GetTransform();
    parent->SetPosition(Vector3(100.0f, 0.0f, 0.0f));
    // With the parent at x = 100 and scale 2, a world target of (10, -20, 5) is the local position
    // (-45, -10, 2.5). A tween that wrote to the wrong space would miss by a wide margin.
    parent->SetLocalScale(Vector3(2.0f));
    Transform* t = Engine::GameObject::Create("moved")->GetTransform();
    // Passing false keeps the child's local values instead of its world pose. The local position
    // set next then puts it at (114, 14, 14) in the world, far from the tween's start.
    t->SetParent(parent, false);
    t->SetLocalPosition(Vector3(7.0f, 7.0f, 7.0f)); // the tween does not start from here

    PrimeFrame(0.3);
    Recorder<Vector3> rec;
    std::vector<Vector3> readInCallback;
    // Records the reported value and then what the transform holds at that moment, which shows
    // whether the transform was set before or after the callback.
    auto onValue = [&](const Vector3& v)
    {
        rec.OnValue()(v);
        readInCallback.push_back(c.read(*t));
    };
    Start(c.make(t, onValue, rec.OnFinished()));
    // Start has made the first step, so three of these frames give the remaining values and the
    // fourth finishes. The fifth is there to show that nothing follows.
    Frames(5, 0.3);

    // Unclamped at 0.3 s frames: 0.3, 0.6, 0.9, 1.2 of the way, then the exact end.
    ASSERT_EQ(rec.values.size(), 4u);
    const float fractions[] = {0.3f, 0.6f, 0.9f, 1.2f};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(rec.values[i].x, POSE_END.x * fractions[i], 1e-4f) << i;
        EXPECT_NEAR(rec.values[i].y, POSE_END.y * fractions[i], 1e-4f) << i;
        // Compared with a tolerance because a world position passes through the parent's offset
        // and scale, which may round it.
        EXPECT_NEAR(readInCallback[i].x, rec.values[i].x, 1e-4f) << "set before the callback";
    }
    EXPECT_EQ(rec.finished, 1);
    // The last step left the transform at 1.2 of the way, (12, -24, 6). The exact value comes from
    // a separate write when the tween finishes, and that write sends no further value to the
    // callback.
    EXPECT_EQ(c.read(*t), POSE_END);
}

INSTANTIATE_TEST_SUITE_P(Transform, PoseTween, ::testing::ValuesIn(POSES),
                         [](const auto& info) { return std::string(info.param.name); });

using TransformTweens = TweenTesting::TweenWorld;

// Independent of the engine's lerp: nlerp from the identity toward a turn of 90 degrees about Y,
// whose half-angle cosine and sine are both sqrt(1/2). Returns the turn in degrees.
float NlerpFromIdentityTo90(float t)
{
    // Both the cosine and the sine of 45 degrees, the half-angle of the turn.
    const float h = std::sqrt(0.5f);
    // The blend of the two quaternions has w = (1 - t) + t * h and y = t * h. atan2 needs only
    // their ratio, so the normalisation drops out. At t = 0.5 this gives 45 degrees, and at t =
    // 1.2 about 105.2.
    return 2.0f * std::atan2(t * h, (1.0f - t) + t * h) * 180.0f / 3.14159265f;
}

struct RotateToCase
{
    const char* name;
    // Limits the fraction used for the interpolation, not the one passed to the ease function.
    bool clamp;
    double dt;
    // Equal to the elapsed seconds, because the test runs the tween over 1 s. The length of the
    // list is also the number of steps expected.
    std::vector<float> fractions; // what the ease function is given, in order
};

void PrintTo(const RotateToCase& c, std::ostream* os)
{
    *os << c.name;
}

const RotateToCase ROTATE_TO[] = {
    // Strictly less than the duration: no fifth step at 1.25, unlike the duration tweens.
    {"ClampedQuarterSteps", true, 0.25, {0.25f, 0.5f, 0.75f, 1.0f}},
    // The ease function sees 1.2 even with clamp; only the interpolation is limited.
    {"ClampedStillEasesTheUnlimitedFraction", true, 0.3, {0.3f, 0.6f, 0.9f, 1.2f}},
    {"UnclampedTurnsPastTheTarget", false, 0.3, {0.3f, 0.6f, 0.9f, 1.2f}},
};

class RotateToTween : public TweenTesting::TweenWorld, public ::testing::WithParamInterface<RotateToCase>
{
};

TEST_P(RotateToTween, InterpolatesFromTheRotationAtTheFirstStepThenSetsTheTargetExactly)
{
    const RotateToCase& c = GetParam();
    Transform* t = Engine::GameObject::Create("turned")->GetTransform();
    PrimeFrame(c.dt);
    std::vector<float> seen;
    // Returns its input unchanged, so the tween stays linear while the test sees exactly what
    // fraction the ease function was given.
    auto recordingEase = [&seen](float x)
    {
        seen.push_back(x);
        return x;
    };
    Recorder<Vector3> rec;
    Start(CoroutineUtils::RotateToInternal(false, t, Vector3(0.0f, 90.0f, 0.0f), 1.0f, recordingEase,
                                           rec.OnValue(), rec.OnFinished(), c.clamp));
    Frames(6, c.dt);

    // Both sizes are asserted before the loop, which indexes `seen`, `rec.values` and
    // `c.fractions` together.
    ASSERT_EQ(seen.size(), c.fractions.size());
    ASSERT_EQ(rec.values.size(), c.fractions.size());
    for (size_t i = 0; i < seen.size(); ++i)
    {
        EXPECT_NEAR(seen[i], c.fractions[i], 1e-6f) << i;
        // For the step at 1.2 the clamped cases expect the turn at 1, which is 90 degrees, and the
        // unclamped one expects about 105.2.
        const float expected = NlerpFromIdentityTo90(c.clamp ? std::fmin(seen[i], 1.0f) : seen[i]);
        // The turn is about Y alone, so the reported Euler y can be compared directly with an
        // angle.
        EXPECT_NEAR(rec.values[i].y, expected, ANGLE_TOLERANCE) << "Euler y of step " << i;
    }
    if (!c.clamp)
    {
        EXPECT_GT(rec.values.back().y, 100.0f);
    }
    EXPECT_EQ(rec.finished, 1);
    // The primed frame is frame 1 and holds the first step. Four fractions therefore occupy frames
    // 1 to 4, and the finish callback comes in frame 5.
    EXPECT_EQ(rec.finishedFrame, 1 + static_cast<int64_t>(c.fractions.size()));
    // Holds for the unclamped case too: its last step stood at about 105 degrees, so the target
    // must have been set once more at the end.
    EXPECT_LT(AngleBetween(t->Rotation(), Engine::Quat::Euler(0.0f, 90.0f, 0.0f)), ANGLE_TOLERANCE);
}

INSTANTIATE_TEST_SUITE_P(RotateTo, RotateToTween, ::testing::ValuesIn(ROTATE_TO),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTweens, RotateToLocalTurnsTheLocalRotationUnderARotatedParent)
{
    Transform* parent = Engine::GameObject::Create("parent")->GetTransform();
    // The parent turns about a different axis from the child, so the child's world and local
    // rotations cannot be mistaken for one another.
    parent->SetRotation(Engine::Quat::Euler(0.0f, 0.0f, 90.0f));
    Transform* t = Engine::GameObject::Create("child")->GetTransform();
    t->SetParent(parent, false);
    t->SetLocalRotation(Engine::Quat::Euler(0.0f, 30.0f, 0.0f));
    PrimeFrame(0.25);
    Recorder<Vector3> rec;
    // The primed 0.25 s is half of the 0.5 s duration, so the starting step alone reaches the
    // half-way value checked below.
    Start(CoroutineUtils::RotateToLocal(t, Vector3(0.0f, 90.0f, 0.0f), 0.5f, Type::LINEAR, rec.OnValue()));
    ASSERT_EQ(rec.values.size(), 1u);
    // Halfway from the local 30 to 90 about the same axis: nlerp and slerp agree at t = 0.5.
    EXPECT_NEAR(rec.values[0].y, 60.0f, ANGLE_TOLERANCE);
    Frames(2, 0.25);
    EXPECT_LT(AngleBetween(t->LocalRotation(), Engine::Quat::Euler(0.0f, 90.0f, 0.0f)), ANGLE_TOLERANCE);
    // The world rotation has to be the parent's followed by the local target. A tween that wrote
    // the world rotation instead would lose the parent's 90 degrees about Z.
    EXPECT_LT(AngleBetween(t->Rotation(), parent->Rotation() * Engine::Quat::Euler(0.0f, 90.0f, 0.0f)),
              ANGLE_TOLERANCE);
}

// The parameter is the angle of the turn in degrees.
class RotateAtRate : public TweenTesting::TweenWorld, public ::testing::WithParamInterface<float>
{
};

TEST_P(RotateAtRate, TakesOneOverTheSpeedWhateverTheAngle)
{
    // At speed 2 the tween takes 1 / 2 = 0.5 s, which is four frames of 0.125 s, for the small
    // turn and the large one alike.
    const float angle = GetParam();
    Transform* t = Engine::GameObject::Create("spun")->GetTransform();
    const int64_t startFrame = PrimeFrame(0.125);
    Recorder<Vector3> rec;
    Start(CoroutineUtils::Rotate(t, Vector3(0.0f, angle, 0.0f), 2.0f, Type::LINEAR, rec.OnValue(),
                                 rec.OnFinished()));
    Frames(6, 0.125);

    // The first step applies progress 0; then 0.25 per frame; at 1 the exact target.
    ASSERT_EQ(rec.values.size(), 4u);
    // For 170 degrees the four values are 0, 42.5, 85 and 127.5; for 8 degrees they are 0, 2, 4
    // and 6. Reaching the target itself is not reported as a value.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(rec.values[i].y, angle * 0.25f * static_cast<float>(i), ANGLE_TOLERANCE) << i;
    EXPECT_EQ(rec.finishedFrame, startFrame + 4) << "0.5 s of frame time after the start";
    EXPECT_LT(AngleBetween(t->Rotation(), Engine::Quat::Euler(0.0f, angle, 0.0f)), ANGLE_TOLERANCE);
}

// Both angles are under 180 degrees, so the shorter way round is the way the target names.
INSTANTIATE_TEST_SUITE_P(Rotate, RotateAtRate, ::testing::Values(8.0f, 170.0f));

TEST_F(TransformTweens, RotateWithoutAPositiveSpeedHoldsTheStartAndSaysSo)
{
    Transform* t = Engine::GameObject::Create("stuck")->GetTransform();
    PrimeFrame(0.1);
    Recorder<Vector3> rec;
    Start(CoroutineUtils::Rotate(t, Vector3(0.0f, 90.0f, 0.0f), 0.0f, Type::LINEAR, rec.OnValue(),
                                 rec.OnFinished()));
    // At speed 0 the progress stays at 0, so the tween goes on reporting its start: one value from
    // the starting step and 20 from these frames.
    Frames(20, 0.1);
    EXPECT_EQ(rec.finished, 0);
    EXPECT_EQ(rec.values.size(), 21u);
    EXPECT_LT(AngleBetween(t->Rotation(), Engine::Quat::IDENTITY), ANGLE_TOLERANCE);
    // A tween that does not end gives its caller no other sign, so the warning has to name the
    // parameter responsible.
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::WARNING, "rotationSpeed"));
}

TEST_F(TransformTweens, StoppedMoveIsNotSnappedToItsTarget)
{
    Transform* t = Engine::GameObject::Create("moved")->GetTransform();
    PrimeFrame(0.25);
    Recorder<Vector3> rec;
    Engine::RoutineHandle handle = Start(CoroutineUtils::MoveTo(
        t, Vector3(0.0f), Vector3(8.0f, 0.0f, 0.0f), 1.0f, Type::LINEAR, rec.OnValue(), rec.OnFinished()));
    // Stopped after the starting step, which moved the object to 8 * 0.25 = 2. Stopping drops the
    // rest of the routine, including the final write of the target and the finish callback.
    m_host->StopRoutine(handle);
    Frames(6, 0.25);
    EXPECT_EQ(t->Position(), Vector3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(rec.values.size(), 1u);
    EXPECT_EQ(rec.finished, 0);
}

// Each tween of a transform, started on an object that is then destroyed.
struct GoneCase
{
    const char* name;
    // The same callback types as in PoseCase, so the value recorder also fits the rotations, which
    // report Euler angles.
    std::function<Engine::Routine(Transform*, CoroutineUtils::VectorCallback, CoroutineUtils::Action)> make;
};

void PrintTo(const GoneCase& c, std::ostream* os)
{
    *os << c.name;
}

const GoneCase GONE[] = {
    {"MoveTo", [](Transform* t, auto cb, auto done)
     { return CoroutineUtils::MoveTo(t, Vector3(0.0f), Vector3(1.0f), 1.0f, Type::LINEAR, cb, done); }},
    {"ScaleTo", [](Transform* t, auto cb, auto done)
     { return CoroutineUtils::ScaleTo(t, Vector3(0.0f), Vector3(1.0f), 1.0f, Type::LINEAR, cb, done); }},
    {"RotateToLocal", [](Transform* t, auto cb, auto done)
     { return CoroutineUtils::RotateToLocal(t, Vector3(0.0f, 90.0f, 0.0f), 1.0f, Type::LINEAR, cb, done); }},
    {"Rotate", [](Transform* t, auto cb, auto done)
     { return CoroutineUtils::Rotate(t, Vector3(0.0f, 90.0f, 0.0f), 1.0f, Type::LINEAR, cb, done); }},
};

class GoneTarget : public TweenTesting::TweenWorld, public ::testing::WithParamInterface<GoneCase>
{
};

TEST_P(GoneTarget, DestroyedTransformEndsTheTweenWithoutFurtherCallbacks)
{
    Engine::GameObject* object = Engine::GameObject::Create("doomed");
    PrimeFrame(0.25);
    Recorder<Vector3> rec;
    Engine::RoutineHandle handle =
        Start(GetParam().make(object->GetTransform(), rec.OnValue(), rec.OnFinished()));
    // Makes sure that the tween was still running before the object goes; otherwise the check at
    // the end would pass for a tween that had stopped by itself.
    ASSERT_TRUE(IsRunning(handle));
    Engine::DestroyImmediate(object);
    // Two seconds of frames, while the tweens here last 1 s, Rotate included at speed 1. A tween
    // that outlived its target would have had time to finish and be caught.
    Frames(8, 0.25);
    EXPECT_EQ(rec.values.size(), 1u) << "only the value of the starting step";
    EXPECT_EQ(rec.finished, 0);
    EXPECT_FALSE(IsRunning(handle));
}

INSTANTIATE_TEST_SUITE_P(Transform, GoneTarget, ::testing::ValuesIn(GONE),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTweens, NullTransformDoesNothing)
{
    PrimeFrame(0.25);
    Recorder<Vector3> rec;
    // The routine ends within its starting step, so Start returns a null handle and there is
    // nothing left to stop. Neither callback is called.
    EXPECT_TRUE(Start(CoroutineUtils::MoveTo(nullptr, Vector3(0.0f), Vector3(1.0f), 1.0f, Type::LINEAR,
                                             rec.OnValue(), rec.OnFinished()))
                    .IsNull());
    EXPECT_TRUE(Start(CoroutineUtils::RotateTo(nullptr, Vector3(0.0f), 1.0f, Type::LINEAR, rec.OnValue(),
                                               rec.OnFinished()))
                    .IsNull());
    EXPECT_TRUE(rec.values.empty());
    EXPECT_EQ(rec.finished, 0);
}

TEST_F(TransformTweens, NonFiniteValuesAreRefusedBeforeTheyReachTheTransform)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Transform* t = Engine::GameObject::Create("kept")->GetTransform();
    t->SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    PrimeFrame(0.25);
    // One recorder serves all three tweens, so a single value from any of them fails the test.
    Recorder<Vector3> rec;
    Start(CoroutineUtils::MoveTo(t, Vector3(0.0f), Vector3(nan, 0.0f, 0.0f), 1.0f, Type::LINEAR,
                                 rec.OnValue()));
    // An infinite start is as harmful as a NaN target: inf + (1 - inf) * 0.25 is already NaN at
    // the first step.
    Start(CoroutineUtils::ScaleTo(t, Vector3(inf), Vector3(1.0f), 1.0f, Type::LINEAR, rec.OnValue()));
    Start(CoroutineUtils::RotateTo(t, Vector3(0.0f, nan, 0.0f), 1.0f, Type::LINEAR, rec.OnValue()));
    Frames(4, 0.25);
    EXPECT_TRUE(rec.values.empty());
    EXPECT_EQ(t->Position(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(t->LocalScale(), Vector3(1.0f));
    // The colon is part of the searched text, so an error from RotateToLocal would not pass for
    // one from RotateTo.
    for (const char* member : {"MoveTo", "ScaleTo", "RotateTo"})
        EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, std::string("CoroutineUtils.") + member + ":"))
            << member;
}

TEST_F(TransformTweens, UnclampedCircularMoveNeverWritesNaN)
{
    Transform* t = Engine::GameObject::Create("moved")->GetTransform();
    PrimeFrame(0.3);
    Recorder<Vector3> rec;
    std::vector<Vector3> positions;
    // IN_CIRC is 1 - sqrt(1 - f * f). The fourth step has f = 1.2, which puts -0.44 under the
    // root, and only an unclamped tween gets there.
    Start(CoroutineUtils::MoveTo(
        t, Vector3(0.0f), Vector3(10.0f, 0.0f, 0.0f), 1.0f, Type::IN_CIRC,
        [&](const Vector3&) { positions.push_back(t->Position()); }, {}, false));
    Frames(5, 0.3);
    // Four callbacks, so the last position is that of the step at 1.2 and not the exact end value
    // written afterwards, which has no callback.
    ASSERT_EQ(positions.size(), 4u);
    for (const Vector3& p : positions)
        EXPECT_TRUE(std::isfinite(p.x));
    EXPECT_EQ(positions.back(), Vector3(10.0f, 0.0f, 0.0f)) << "past the end the curve counts as 1";
}

} // namespace
