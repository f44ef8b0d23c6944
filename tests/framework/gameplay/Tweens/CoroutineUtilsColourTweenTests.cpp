// Colour and alpha tweens on targets: the value is set on the target before the caller's
// callback, alpha tweens keep the colour as read at the call, a renderer's material instance is
// fetched again at each step, and a destroyed target ends the tween.

#include "tests/framework/gameplay/Tweens/TweenTestSupport.h"

#include "framework/gameplay/Tweens/CoroutineUtils.h"
#include "framework/gameplay/Tweens/TweenTargets.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace
{

using Engine::Color;
using MWGameplay::CoroutineUtils;
using Type = MWGameplay::MWEase::Type;
using TweenTesting::FakeCanvasGroup;
using TweenTesting::FakeGraphic;
using TweenTesting::FakeMaterial;
using TweenTesting::FakeRenderer;
using TweenTesting::Recorder;

// The overloads of LerpAlpha and AutoLerp*To rely on the target kinds never overlapping.
static_assert(MWGameplay::ColourTarget<FakeGraphic> && MWGameplay::ColourTarget<FakeMaterial>);
static_assert(MWGameplay::RendererTarget<FakeRenderer> && !MWGameplay::RendererTarget<FakeGraphic>);
// A fake renderer has no alpha of its own to set. Were it an AlphaTarget as well as a
// RendererTarget, the LerpAlpha call on a renderer further down would have two overloads to choose
// from.
static_assert(MWGameplay::AlphaTarget<FakeCanvasGroup> && !MWGameplay::AlphaTarget<FakeRenderer>);

const Color FROM(0.0f, 0.0f, 0.0f, 0.0f);
const Color TO(1.0f, 0.5f, 0.25f, 1.0f);
// The midpoint of FROM and TO. Its components are exact in binary, so the tests can compare
// colours with == instead of a tolerance.
const Color HALF(0.5f, 0.25f, 0.125f, 0.5f);

// One colour tween under test. Both functions take the object rather than a component, because the
// table is built during static initialisation, while the objects are created inside each test.
struct ColourCase
{
    const char* name;
    // Tweens FROM -> TO over 0.5 s on the object's target; `current` reads the target's colour.
    std::function<Engine::Routine(Engine::GameObject*, CoroutineUtils::ColourCallback,
                                  CoroutineUtils::Action)>
        make;
    // Called from inside the value callback, so it has to read what the target holds at that
    // moment and not a copy taken earlier.
    std::function<Color(Engine::GameObject*)> current;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// ColourCase. It makes a failing parameter print as its name.
void PrintTo(const ColourCase& c, std::ostream* os)
{
    *os << c.name;
}

// Finds the component or adds it on first use. `make` and `current` therefore reach the same
// component of an object, whichever of them runs first.
FakeGraphic* GraphicOf(Engine::GameObject* o)
{
    FakeGraphic* g = o->GetComponent<FakeGraphic>();
    return g ? g : o->AddComponent<FakeGraphic>();
}
FakeRenderer* RendererOf(Engine::GameObject* o)
{
    FakeRenderer* r = o->GetComponent<FakeRenderer>();
    return r ? r : o->AddComponent<FakeRenderer>();
}

// The Material entry hands over the material that the renderer holds at the call, while the
// Renderer entry hands over the renderer itself. Both are read back through the renderer, which
// works for Material because nothing replaces the instance during these tests.
const ColourCase COLOURS[] = {
    {"Graphic",
     [](auto* o, auto cb, auto done)
     { return CoroutineUtils::LerpGraphicColour(GraphicOf(o), FROM, TO, 0.5f, Type::LINEAR, cb, done); },
     [](auto* o) { return GraphicOf(o)->GetColor(); }},
    {"Sprite",
     [](auto* o, auto cb, auto done)
     { return CoroutineUtils::LerpSpriteColour(GraphicOf(o), FROM, TO, 0.5f, Type::LINEAR, cb, done); },
     [](auto* o) { return GraphicOf(o)->GetColor(); }},
    {"Material",
     [](auto* o, auto cb, auto done)
     {
         return CoroutineUtils::LerpMaterialColour(RendererOf(o)->GetMaterial(), FROM, TO, 0.5f, Type::LINEAR,
                                                   cb, done);
     },
     [](auto* o) { return RendererOf(o)->GetMaterial()->GetColor(); }},
    {"Renderer",
     [](auto* o, auto cb, auto done)
     { return CoroutineUtils::LerpRendererColour(RendererOf(o), FROM, TO, 0.5f, Type::LINEAR, cb, done); },
     [](auto* o) { return RendererOf(o)->GetMaterial()->GetColor(); }},
};

class ColourOnTarget : public TweenTesting::TweenWorld, public ::testing::WithParamInterface<ColourCase>
{
};

TEST_P(ColourOnTarget, SetsEachColourOnTheTargetBeforeTheCallback)
{
    const ColourCase& c = GetParam();
    Engine::GameObject* object = Engine::GameObject::Create("target");
    // Sets the frame time that the starting step will use: Start runs the first step at once, so
    // with 0.25 s of a 0.5 s tween the first value is already HALF.
    PrimeFrame(0.25);
    Recorder<Color> rec;
    std::vector<Color> onTarget;
    // Reads the target straight after recording the value. If the tween called back before setting
    // the target, onTarget would lag one step behind rec.values and the comparison below would
    // fail.
    auto onValue = [&](const Color& colour)
    {
        rec.OnValue()(colour);
        onTarget.push_back(c.current(object));
    };
    Start(c.make(object, onValue, rec.OnFinished()));
    Frames(3, 0.25);
    // Elapsed time is 0.25, 0.5 and 0.75 s. The step at exactly 0.5 does not end the tween, so a
    // clamped step at 0.75 reports TO a second time, and the third frame calls the finish
    // callback.
    EXPECT_EQ(rec.values, (std::vector<Color>{HALF, TO, TO}));
    EXPECT_EQ(onTarget, rec.values);
    EXPECT_EQ(rec.finished, 1);
}

TEST_P(ColourOnTarget, DestroyedTargetEndsTheTweenWithoutFurtherCallbacks)
{
    const ColourCase& c = GetParam();
    Engine::GameObject* object = Engine::GameObject::Create("doomed");
    PrimeFrame(0.25);
    Recorder<Color> rec;
    Engine::RoutineHandle handle = Start(c.make(object, rec.OnValue(), rec.OnFinished()));
    // The starting step has already reported one value here, so the tween is under way when its
    // target goes. The six frames that follow cover 1.5 s, well past the 0.5 s the tween would
    // have taken.
    Engine::DestroyImmediate(object);
    Frames(6, 0.25);
    EXPECT_EQ(rec.values.size(), 1u);
    // Losing the target is not a completion: the routine ends, but the finish callback stays
    // uncalled.
    EXPECT_EQ(rec.finished, 0);
    EXPECT_FALSE(IsRunning(handle));
}

// The case name becomes part of the test name, so names in the table must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(LerpColour, ColourOnTarget, ::testing::ValuesIn(COLOURS),
                         [](const auto& info) { return std::string(info.param.name); });

using AlphaTweens = TweenTesting::TweenWorld;

TEST_F(AlphaTweens, GraphicAlphaKeepsTheColourReadAtTheCall)
{
    auto* graphic = Engine::GameObject::Create("image")->AddComponent<FakeGraphic>();
    graphic->m_colour = Color(1.0f, 0.0f, 0.0f, 1.0f);
    PrimeFrame(0.25);
    Recorder<float> rec;
    // Creating the routine does not run its first step, but the graphic's red is taken here. The
    // assignment to green below falls between the call and the start.
    Engine::Routine routine =
        CoroutineUtils::LerpAlpha(graphic, 1.0f, 0.0f, 1.0f, Type::LINEAR, rec.OnValue());
    graphic->m_colour = Color(0.0f, 1.0f, 0.0f, 1.0f); // changed before the routine starts
    Start(std::move(routine));
    // Red comes back with alpha 1 - 0.25 = 0.75. Had the colour been read at the first step, this
    // would be green.
    EXPECT_EQ(graphic->m_colour, Color(1.0f, 0.0f, 0.0f, 0.75f));
    Frame(0.25);
    EXPECT_EQ(graphic->m_colour, Color(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(rec.values, (std::vector<float>{0.75f, 0.5f})) << "the callback gets the alpha";
}

TEST_F(AlphaTweens, RendererAlphaSetsTheInstanceTheRendererHoldsAtEachStep)
{
    auto* renderer = Engine::GameObject::Create("mesh")->AddComponent<FakeRenderer>();
    // These colour channels must be in place before LerpAlpha is called, since they are what the
    // tween writes back along with the new alpha.
    renderer->GetMaterial()->m_colour = Color(0.2f, 0.4f, 0.6f, 1.0f);
    PrimeFrame(0.25);
    Start(CoroutineUtils::LerpAlpha(renderer, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(renderer->GetMaterial()->m_colour, Color(0.2f, 0.4f, 0.6f, 0.75f));
    // From here on, a tween that had kept the first material would no longer change the one the
    // renderer returns.
    renderer->m_instance = std::make_unique<FakeMaterial>(); // the renderer gets a new instance
    Frame(0.25);
    // The new instance also receives the 0.2, 0.4, 0.6 read from the old one, because the tween
    // writes a whole colour and not just the alpha.
    EXPECT_EQ(renderer->GetMaterial()->m_colour, Color(0.2f, 0.4f, 0.6f, 0.5f));
}

TEST_F(AlphaTweens, CanvasGroupAlphaIsSetBeforeTheCallbackAndEnds)
{
    auto* group = Engine::GameObject::Create("panel")->AddComponent<FakeCanvasGroup>();
    PrimeFrame(0.25);
    Recorder<float> rec;
    std::vector<float> onGroup;
    Start(CoroutineUtils::LerpAlpha(
        group, 0.0f, 1.0f, 1.0f, Type::IN_QUAD,
        [&](float a)
        {
            rec.OnValue()(a);
            onGroup.push_back(group->Alpha());
        },
        rec.OnFinished()));
    Frames(5, 0.25);
    // IN_QUAD squares the fraction: 0.25, 0.5, 0.75 and 1 give 0.0625, 0.25, 0.5625 and 1. The
    // fifth value is the step at 1.25 s, clamped to 1, and the fifth frame then finishes the
    // tween.
    EXPECT_EQ(rec.values, (std::vector<float>{0.0625f, 0.25f, 0.5625f, 1.0f, 1.0f}));
    EXPECT_EQ(onGroup, rec.values);
    EXPECT_EQ(rec.finished, 1);
}

TEST_F(AlphaTweens, CurveFormsRunOnEveryTargetKind)
{
    // A constant curve makes the result independent of time, so the starting step is enough: 0 +
    // 0.8 * 0.5 = 0.4. A linear ease would give 0.8 * 0.25 = 0.2 there.
    const Engine::AnimationCurve half = Engine::AnimationCurve::Constant(0.0f, 1.0f, 0.5f);
    auto* graphic = Engine::GameObject::Create("image")->AddComponent<FakeGraphic>();
    auto* renderer = Engine::GameObject::Create("mesh")->AddComponent<FakeRenderer>();
    auto* group = Engine::GameObject::Create("panel")->AddComponent<FakeCanvasGroup>();
    PrimeFrame(0.25);
    Start(CoroutineUtils::LerpAlpha(graphic, 0.0f, 0.8f, 1.0f, &half));
    Start(CoroutineUtils::LerpAlpha(renderer, 0.0f, 0.8f, 1.0f, &half));
    Start(CoroutineUtils::LerpAlpha(group, 0.0f, 0.8f, 1.0f, &half));
    EXPECT_FLOAT_EQ(graphic->m_colour.a, 0.4f);
    EXPECT_FLOAT_EQ(renderer->GetMaterial()->m_colour.a, 0.4f);
    EXPECT_FLOAT_EQ(group->m_alpha, 0.4f);
}

} // namespace
