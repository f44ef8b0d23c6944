// AutoExtensions start their tween at once on the shared host, CoroutineHelper, and each one
// starts the tween of its name.

#include "tests/framework/gameplay/Tweens/TweenTestSupport.h"

#include "framework/gameplay/Tweens/AutoExtensions.h"
#include "framework/gameplay/Tweens/CoroutineHelper.h"
#include "platform/core/Quat.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

namespace
{

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;
using MWGameplay::AutoExtensions;
using MWGameplay::CoroutineHelper;
using Type = MWGameplay::MWEase::Type;
using TweenTesting::FakeCanvasGroup;
using TweenTesting::FakeGraphic;
using TweenTesting::FakeRenderer;
using TweenTesting::Recorder;

// A child under a moved, turned and scaled parent, and one target of each colour kind.
struct Scene
{
    Engine::Transform* parent;
    Engine::Transform* child;
    FakeGraphic* graphic;
    FakeRenderer* renderer;
    FakeCanvasGroup* group;
};

// The parent is moved by 5 along x and turned 90 degrees about z, so world and local values of the
// child differ: local (1, 2, 3) lies at world (3, 1, 3). A tween that wrote the wrong one of the
// two would miss its check.
Scene MakeScene()
{
    Scene s{};
    s.parent = GameObject::Create("parent")->GetTransform();
    s.parent->SetPosition(Vector3(5.0f, 0.0f, 0.0f));
    s.parent->SetRotation(Engine::Quat::Euler(0.0f, 0.0f, 90.0f));
    s.child = GameObject::Create("child")->GetTransform();
    s.child->SetParent(s.parent, false);
    s.graphic = GameObject::Create("image")->AddComponent<FakeGraphic>();
    s.renderer = GameObject::Create("mesh")->AddComponent<FakeRenderer>();
    s.group = GameObject::Create("panel")->AddComponent<FakeCanvasGroup>();
    return s;
}

bool Near(const Vector3& a, const Vector3& b)
{
    return glm::length(a - b) < 1e-4f;
}
bool SameTurn(const Engine::Quaternion& a, const Engine::Quaternion& b)
{
    // Compares by angle, since a rotation can be written as two quaternions of opposite sign; the
    // tolerance takes up rounding.
    return Engine::Quat::Angle(a, b) < 1e-2f;
}

// Three different components, so swapped axes would show.
const Vector3 P(1.0f, 2.0f, 3.0f);
// Turns about y while the parent turns about z, which keeps world and local rotation apart.
const Vector3 TURN(0.0f, 40.0f, 0.0f);
// These fractions are exact in binary floating point, so the end colours can be compared with ==.
const Color C(0.25f, 0.5f, 0.75f, 1.0f);

// One row for each tween: how to start it on a scene with a finish callback, and how to tell that
// it reached its end.
struct AutoCase
{
    const char* name;
    // Starts a 1 s tween (or a turn at speed 1) that ends in the state `ended` checks.
    std::function<Engine::RoutineHandle(const Scene&, AutoExtensions::Action)> start;
    std::function<bool(const Scene&)> ended;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of AutoCase. Failures
// then print the name instead of the raw bytes of the object.
void PrintTo(const AutoCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each check reads the one property its tween should drive, so an extension wired to the wrong
// tween fails: the move cases differ by world or local position, the colour and alpha cases by
// their target.
const AutoCase AUTOS[] = {
    {"AutoMoveTo",
     [](const Scene& s, auto done)
     { return AutoExtensions::AutoMoveTo(s.child, Vector3(0.0f), P, 1.0f, Type::LINEAR, {}, done); },
     [](const Scene& s) { return Near(s.child->Position(), P); }},
    {"AutoMoveToLocal",
     [](const Scene& s, auto done)
     { return AutoExtensions::AutoMoveToLocal(s.child, Vector3(0.0f), P, 1.0f, Type::LINEAR, {}, done); },
     [](const Scene& s) { return Near(s.child->LocalPosition(), P); }},
    {"AutoScaleTo",
     [](const Scene& s, auto done)
     { return AutoExtensions::AutoScaleTo(s.child, Vector3(1.0f), P, 1.0f, Type::LINEAR, {}, done); },
     [](const Scene& s) { return Near(s.child->LocalScale(), P); }},
    {"AutoRotate",
     [](const Scene& s, auto done)
     { return AutoExtensions::AutoRotate(s.child, TURN, 1.0f, Type::LINEAR, {}, done); },
     [](const Scene& s) { return SameTurn(s.child->Rotation(), Engine::Quat::Euler(TURN)); }},
    {"AutoRotateTo",
     [](const Scene& s, auto done)
     { return AutoExtensions::AutoRotateTo(s.child, TURN, 1.0f, Type::LINEAR, {}, done); },
     [](const Scene& s) { return SameTurn(s.child->Rotation(), Engine::Quat::Euler(TURN)); }},
    {"AutoRotateToLocal",
     [](const Scene& s, auto done)
     { return AutoExtensions::AutoRotateToLocal(s.child, TURN, 1.0f, Type::LINEAR, {}, done); },
     [](const Scene& s) { return SameTurn(s.child->LocalRotation(), Engine::Quat::Euler(TURN)); }},
    {"AutoLerpColourToGraphic",
     [](const Scene& s, auto done)
     { return AutoExtensions::AutoLerpColourTo(s.graphic, Color::BLACK, C, 1.0f, Type::LINEAR, {}, done); },
     [](const Scene& s) { return s.graphic->m_colour == C; }},
    {"AutoLerpColourToRenderer",
     [](const Scene& s, auto done)
     { return AutoExtensions::AutoLerpColourTo(s.renderer, Color::BLACK, C, 1.0f, Type::LINEAR, {}, done); },
     [](const Scene& s) { return s.renderer->GetMaterial()->m_colour == C; }},
    {"AutoLerpAlphaToGraphic",
     [](const Scene& s, auto done)
     { return AutoExtensions::AutoLerpAlphaTo(s.graphic, 1.0f, 0.25f, 1.0f, Type::LINEAR, {}, done); },
     [](const Scene& s) { return s.graphic->m_colour == Color(1.0f, 1.0f, 1.0f, 0.25f); }},
    {"AutoLerpAlphaToRenderer",
     [](const Scene& s, auto done)
     { return AutoExtensions::AutoLerpAlphaTo(s.renderer, 1.0f, 0.25f, 1.0f, Type::LINEAR, {}, done); },
     [](const Scene& s) { return s.renderer->GetMaterial()->m_colour.a == 0.25f; }},
    {"AutoLerpAlphaToCanvasGroup",
     [](const Scene& s, auto done)
     { return AutoExtensions::AutoLerpAlphaTo(s.group, 1.0f, 0.25f, 1.0f, Type::LINEAR, {}, done); },
     [](const Scene& s) { return s.group->m_alpha == 0.25f; }},
};

class AutoTween : public TweenTesting::TweenWorld, public ::testing::WithParamInterface<AutoCase>
{
};

TEST_P(AutoTween, RunsItsTweenToTheEndOnTheSharedHost)
{
    const AutoCase& c = GetParam();
    const Scene scene = MakeScene();
    // Gives the frame in which the tween starts a delta of 0.25 s, because the first step is
    // already taken inside the start call.
    PrimeFrame(0.25);
    int finished = 0;
    Engine::RoutineHandle handle = c.start(scene, [&finished] { ++finished; });
    EXPECT_FALSE(handle.IsNull());
    EXPECT_TRUE(CoroutineHelper::Exist());
    // After the step in the call, a 1 s tween needs three more frames of 0.25 s. The other three
    // would reveal a finish callback that runs again.
    Frames(6, 0.25);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(c.ended(scene));
}

// GoogleTest needs unique test names made of letters, digits and underscores, so the names in the
// table must keep to that.
INSTANTIATE_TEST_SUITE_P(AutoExtensions, AutoTween, ::testing::ValuesIn(AUTOS),
                         [](const auto& info) { return std::string(info.param.name); });

using SharedHost = TweenTesting::TweenWorld;

// The call itself takes a step of 0.25 s, which gives 10 * 0.25 = 2.5, and the next frame gives 5.
// After Stop the remaining frames add no value, and a stopped tween does not report that it
// finished.
TEST_F(SharedHost, AutoLerpToReportsItsFirstValueInTheCallAndStopsThroughTheHost)
{
    PrimeFrame(0.25);
    Recorder<float> rec;
    Engine::RoutineHandle handle =
        AutoExtensions::AutoLerpTo(0.0f, 10.0f, 1.0f, rec.OnValue(), rec.OnFinished());
    EXPECT_EQ(rec.values, (std::vector<float>{2.5f}));
    Frame(0.25);
    CoroutineHelper::Instance()->Stop(handle);
    Frames(6, 0.25);
    EXPECT_EQ(rec.values, (std::vector<float>{2.5f, 5.0f}));
    EXPECT_EQ(rec.finished, 0);
}

TEST_F(SharedHost, AutoLerpToRunsInScaledTime)
{
    // Set before the priming frame, so that the step taken inside the call has a delta of 0 as
    // well.
    Engine::Time::SetTimeScale(0.0f);
    PrimeFrame(0.25);
    Recorder<float> rec;
    AutoExtensions::AutoLerpTo(0.0f, 10.0f, 1.0f, rec.OnValue(), rec.OnFinished());
    Frames(6, 0.25);
    // One value from the call and one from each of the six frames make seven, all 0: the tween
    // keeps reporting but does not advance, and so never finishes.
    EXPECT_EQ(rec.values, std::vector<float>(7, 0.0f));
    EXPECT_EQ(rec.finished, 0);
}

TEST_F(SharedHost, RoutinesEndWithTheHostsObject)
{
    PrimeFrame(0.25);
    Recorder<float> rec;
    CoroutineHelper::Instance()->Run(
        MWGameplay::CoroutineUtils::LerpFloat(0.0f, 1.0f, 1.0f, rec.OnValue(), rec.OnFinished()));
    // Destroying the host's object ends its routines with it: just the value reported by Run
    // remains, and the finish callback is not called.
    Engine::DestroyImmediate(CoroutineHelper::Instance()->GetGameObject());
    Frames(6, 0.25);
    EXPECT_EQ(rec.values.size(), 1u);
    EXPECT_EQ(rec.finished, 0);
    EXPECT_FALSE(CoroutineHelper::Exist());
}

} // namespace
