// Every tween that exists with an easing type and with a curve: each form shapes the tween by
// the ease it was given, not by a default one.

#include "tests/framework/gameplay/Tweens/TweenTestSupport.h"

#include "framework/gameplay/Tweens/CoroutineUtils.h"
#include "platform/core/AnimationCurve.h"
#include "platform/core/Quat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <utility>

namespace
{

using Engine::Color;
using Engine::Vector3;
using MWGameplay::CoroutineUtils;
using Type = MWGameplay::MWEase::Type;
using TweenTesting::FakeCanvasGroup;
using TweenTesting::FakeGraphic;
using TweenTesting::FakeRenderer;

// A turn about one axis. TurnFrom divides by the y component to express an angle as a fraction of
// the turn, so y must not be zero.
const Vector3 EASE_TURN(0.0f, 90.0f, 0.0f);

// What a tween can drive, and the last value a value tween reported.
struct EaseProbe
{
    // These four point at parts of the one object that SetUp creates; the probe does not own them.
    Engine::Transform* transform;
    FakeGraphic* graphic;
    FakeRenderer* renderer;
    FakeCanvasGroup* group;
    // Starts outside the range 0 to 1, so a value tween that reports nothing fails: the distance
    // from 0.25 would be 1.25.
    float reported = -1.0f;

    // The callbacks made here and below capture `this`, so the probe must stay at the same address
    // while a tween runs. Copying the probe would leave them writing to the original.
    CoroutineUtils::FloatCallback Report()
    {
        return [this](float v) { reported = v; };
    }
    CoroutineUtils::VectorCallback ReportX()
    {
        return [this](const Vector3& v) { reported = v.x; };
    }
    CoroutineUtils::ColourCallback ReportGreen()
    {
        // Any channel would do, because the tween runs from CLEAR to WHITE and all four channels
        // then equal the interpolation factor.
        return [this](const Color& c) { reported = c.g; };
    }
    CoroutineUtils::ColourCallback ReportAlpha()
    {
        // Needed for the alpha tween of a colour value: it runs on WHITE, whose other channels
        // stay at 1 and show nothing of the ease.
        return [this](const Color& c) { reported = c.a; };
    }
};

// How far the probe is from where the tween puts it at interpolation factor `factor` (a
// rotation: the angle between them as a fraction of the turn).
using Distance = std::function<float(const EaseProbe&, float factor)>;

struct EaseCase
{
    // Also used as the test name, so it must be unique within CASES and made of letters, digits or
    // underscores.
    const char* name;
    // Each runs its tween from 0 to 1 over 1 s (a rotation: to EASE_TURN; Rotate at 2 per second).
    std::function<Engine::Routine(EaseProbe&, Type)> typeForm;
    // Takes a pointer to a curve. The same expected-factor check serves both forms, since a factor
    // means the same to `distance` whichever ease produced it.
    std::function<Engine::Routine(EaseProbe&, CoroutineUtils::Curve)> curveForm;
    Distance distance;
};

void PrintTo(const EaseCase& c, std::ostream* os)
{
    *os << c.name;
}

// One case from a call written once for both forms.
template <class Make> EaseCase Case(const char* name, Make make, Distance distance)
{
    // `make` is a generic lambda, instantiated once with a Type and once with a Curve, so overload
    // resolution picks the matching form of the tween. A tween that lacked one of the forms would
    // not compile here.
    return {name, [make](EaseProbe& p, Type type) { return make(p, type); },
            [make](EaseProbe& p, CoroutineUtils::Curve curve) { return make(p, curve); },
            std::move(distance)};
}

// A distance that reads one float of the probe.
template <class Read> Distance Reading(Read read)
{
    // The tweens run from 0 to 1, so the value read is itself the interpolation factor and can be
    // compared with the expected one directly.
    return [read](const EaseProbe& p, float factor) { return std::abs(read(p) - factor); };
}

// RotateTo interpolates linearly and normalises; Rotate interpolates spherically.
template <Engine::Quaternion (*Interpolate)(const Engine::Quaternion&, const Engine::Quaternion&, float)>
float TurnFrom(const EaseProbe& p, float factor)
{
    // The start is the identity because the probe object has not been turned. The two
    // interpolations differ enough to be told apart: at factor 0.25 the normalised linear one
    // gives about 21.6 degrees and the spherical one 22.5, which is 0.01 of the turn and ten times
    // TOLERANCE.
    const Engine::Quaternion expected =
        Interpolate(Engine::Quat::IDENTITY, Engine::Quat::Euler(EASE_TURN), factor);
    // Reads the world rotation for RotateToLocal too. That works because the probe has no parent,
    // so its world and local rotations are the same.
    return Engine::Quat::Angle(p.transform->Rotation(), expected) / EASE_TURN.y;
}

// These readers must stay above CASES: objects at namespace scope in one file are initialised in
// the order of their definitions, and the table copies them while it is being built.
const Distance POSITION = Reading([](const EaseProbe& p) { return p.transform->Position().x; });
const Distance LOCAL_POSITION = Reading([](const EaseProbe& p) { return p.transform->LocalPosition().x; });
const Distance SCALE = Reading([](const EaseProbe& p) { return p.transform->LocalScale().x; });
const Distance REPORTED = Reading([](const EaseProbe& p) { return p.reported; });
const Distance GRAPHIC_RED = Reading([](const EaseProbe& p) { return p.graphic->m_colour.r; });
const Distance MATERIAL_RED =
    Reading([](const EaseProbe& p) { return p.renderer->GetMaterial()->m_colour.r; });
const Distance GRAPHIC_ALPHA = Reading([](const EaseProbe& p) { return p.graphic->m_colour.a; });
const Distance MATERIAL_ALPHA =
    Reading([](const EaseProbe& p) { return p.renderer->GetMaterial()->m_colour.a; });
const Distance GROUP_ALPHA = Reading([](const EaseProbe& p) { return p.group->m_alpha; });
// Used for both RotateTo and RotateToLocal; Rotate needs the spherical one below.
const Distance LERPED_TURN = TurnFrom<Engine::Quat::Lerp>;
const Distance SLERPED_TURN = TurnFrom<Engine::Quat::Slerp>;

const Vector3 ZERO(0.0f);
const Vector3 ONE(1.0f);
const Color CLEAR(0.0f, 0.0f, 0.0f, 0.0f);
const Color WHITE(1.0f, 1.0f, 1.0f, 1.0f);

// Each entry writes its call once and leaves `ease` open for both forms. The place of the ease
// argument varies: LerpFloat takes its finish callback before it, hence the `{}` there.
const EaseCase CASES[] = {
    Case(
        "MoveTo",
        [](EaseProbe& p, auto ease) { return CoroutineUtils::MoveTo(p.transform, ZERO, ONE, 1.0f, ease); },
        POSITION),
    Case(
        "MoveToLocal",
        [](EaseProbe& p, auto ease)
        { return CoroutineUtils::MoveToLocal(p.transform, ZERO, ONE, 1.0f, ease); },
        LOCAL_POSITION),
    Case(
        "ScaleTo",
        [](EaseProbe& p, auto ease) { return CoroutineUtils::ScaleTo(p.transform, ZERO, ONE, 1.0f, ease); },
        SCALE),
    Case(
        "RotateTo",
        [](EaseProbe& p, auto ease) { return CoroutineUtils::RotateTo(p.transform, EASE_TURN, 1.0f, ease); },
        LERPED_TURN),
    Case(
        "RotateToLocal",
        [](EaseProbe& p, auto ease)
        { return CoroutineUtils::RotateToLocal(p.transform, EASE_TURN, 1.0f, ease); },
        LERPED_TURN),
    Case(
        "Rotate",
        [](EaseProbe& p, auto ease) { return CoroutineUtils::Rotate(p.transform, EASE_TURN, 2.0f, ease); },
        SLERPED_TURN),
    Case(
        "LerpFloat",
        [](EaseProbe& p, auto ease)
        { return CoroutineUtils::LerpFloat(0.0f, 1.0f, 1.0f, p.Report(), {}, ease); },
        REPORTED),
    Case(
        "LerpVector",
        [](EaseProbe& p, auto ease)
        { return CoroutineUtils::LerpVector(ZERO, ONE, 1.0f, p.ReportX(), ease); },
        REPORTED),
    Case(
        "LerpColour",
        [](EaseProbe& p, auto ease)
        { return CoroutineUtils::LerpColour(CLEAR, WHITE, 1.0f, p.ReportGreen(), ease); },
        REPORTED),
    Case(
        "LerpAlphaOfAColour",
        [](EaseProbe& p, auto ease)
        { return CoroutineUtils::LerpAlpha(WHITE, 0.0f, 1.0f, 1.0f, p.ReportAlpha(), ease); },
        REPORTED),
    Case(
        "LerpGraphicColour",
        [](EaseProbe& p, auto ease)
        { return CoroutineUtils::LerpGraphicColour(p.graphic, CLEAR, WHITE, 1.0f, ease); },
        GRAPHIC_RED),
    Case(
        "LerpSpriteColour",
        [](EaseProbe& p, auto ease)
        { return CoroutineUtils::LerpSpriteColour(p.graphic, CLEAR, WHITE, 1.0f, ease); },
        GRAPHIC_RED),
    Case(
        "LerpMaterialColour",
        [](EaseProbe& p, auto ease)
        { return CoroutineUtils::LerpMaterialColour(p.renderer->GetMaterial(), CLEAR, WHITE, 1.0f, ease); },
        MATERIAL_RED),
    Case(
        "LerpRendererColour",
        [](EaseProbe& p, auto ease)
        { return CoroutineUtils::LerpRendererColour(p.renderer, CLEAR, WHITE, 1.0f, ease); },
        MATERIAL_RED),
    Case(
        "LerpAlphaOfAGraphic",
        [](EaseProbe& p, auto ease) { return CoroutineUtils::LerpAlpha(p.graphic, 0.0f, 1.0f, 1.0f, ease); },
        GRAPHIC_ALPHA),
    Case(
        "LerpAlphaOfARenderer",
        [](EaseProbe& p, auto ease) { return CoroutineUtils::LerpAlpha(p.renderer, 0.0f, 1.0f, 1.0f, ease); },
        MATERIAL_ALPHA),
    Case(
        "LerpAlphaOfACanvasGroup",
        [](EaseProbe& p, auto ease) { return CoroutineUtils::LerpAlpha(p.group, 0.0f, 1.0f, 1.0f, ease); },
        GROUP_ALPHA),
};

// Well below the gaps between linear (0.5), IN_QUAD (0.25) and the constant curve (0.8).
constexpr float TOLERANCE = 1e-3f;

class EaseForms : public TweenTesting::TweenWorld, public ::testing::WithParamInterface<EaseCase>
{
protected:
    void SetUp() override
    {
        // The base set-up comes first so that the probe object is created in the world the fixture
        // has prepared.
        TweenWorld::SetUp();
        Engine::GameObject* object = Engine::GameObject::Create("probe");
        // Assigning a whole new probe also puts `reported` back to -1. It is done before any
        // callback is made, so the callbacks capture the address of the finished member.
        m_probe = {object->GetTransform(), object->AddComponent<FakeGraphic>(),
                   object->AddComponent<FakeRenderer>(), object->AddComponent<FakeCanvasGroup>()};
    }

    // Two steps of 0.25 s: half the duration, or progress 0.5 of Rotate.
    void RunToHalfway(Engine::Routine routine)
    {
        // Start runs a step at once with the primed 0.25 s and Frame adds the second, so a 1 s
        // tween stands at 0.5. Rotate applies progress 0 in its first step and then adds 0.25 * 2,
        // which brings it to 0.5 as well.
        PrimeFrame(0.25);
        Start(std::move(routine));
        Frame(0.25);
    }

    // A member, not a local of the test, because the running tween holds callbacks and pointers
    // that refer to it.
    EaseProbe m_probe;
};

// At half way linear gives 0.5, IN_QUAD 0.25 and the constant curve 0.8, so each form shows
// which ease it followed.
TEST_P(EaseForms, TypeFormFollowsItsType)
{
    // IN_QUAD at 0.5 is 0.25. A form that ignored its type and ran linearly would be 0.25 away,
    // far outside the tolerance.
    RunToHalfway(GetParam().typeForm(m_probe, Type::IN_QUAD));
    EXPECT_LT(GetParam().distance(m_probe, 0.25f), TOLERANCE);
}

TEST_P(EaseForms, CurveFormFollowsItsCurve)
{
    // The curve gives 0.8 at any time, a value that neither linear nor IN_QUAD has at half way. It
    // stays alive through both steps, so this test does not depend on the tween keeping a copy.
    const Engine::AnimationCurve constant = Engine::AnimationCurve::Constant(0.0f, 1.0f, 0.8f);
    RunToHalfway(GetParam().curveForm(m_probe, &constant));
    EXPECT_LT(GetParam().distance(m_probe, 0.8f), TOLERANCE);
}

INSTANTIATE_TEST_SUITE_P(CoroutineUtils, EaseForms, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
