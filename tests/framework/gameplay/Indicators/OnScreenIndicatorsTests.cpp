// Screen-edge indicators against a hand computation: a camera at the origin looking along +Z
// (60 degrees of vertical view, the 540 x 960 screen) and a parent rectangle of 1080 x 1920
// canvas units. A point (X, Y, Z) in front shows at viewport (0.5 + X / (2 Z tan30 aspect),
// 0.5 + Y / (2 Z tan30)); the indicator sits at that point scaled to the rectangle, kept 50
// units inside its edges, relative to its centre, turned so that its up axis points out.

#include "support/TestWorld.h"
#include "support/VectorExpect.h"

#include "framework/gameplay/Indicators/OnScreenIndicators.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <string>

namespace
{
using Engine::Vector3;
using MWGameplay::OnScreenIndicators;

constexpr float INDICATOR_CANVAS_WIDTH = 1080.0f;
constexpr float INDICATOR_CANVAS_HEIGHT = 1920.0f;
const float INDICATOR_TAN30 = std::tan(glm::radians(30.0f));
const float INDICATOR_ASPECT = 540.0f / 960.0f;

class OnScreenIndicatorsTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        // The screen size is global, so one left by another test would change the aspect and with
        // it the expected positions.
        Engine::Screen::ResetSize();
        Engine::GameObject* cameraObject = Engine::GameObject::Create("Camera");
        // The component is not handed this camera by the tests, so the tag has to mark it as the
        // one to use.
        cameraObject->SetTag(Engine::Camera::MAIN_CAMERA_TAG);
        m_camera = cameraObject->AddComponent<Engine::Camera>();
        m_camera->SetFieldOfView(60.0f);
        m_model = Engine::GameObject::CreateIn(Engine::World::TemplateScene(), "Arrow");
    }

    // The component is added to a dormant object, so its parent, model and switches are in place
    // before FinishConstruction brings it to life.
    OnScreenIndicators* Make(bool rotate = true, bool clearOnExit = false)
    {
        Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
        auto* rect = Engine::RectTransform::Require(*canvas);
        // Both anchors lie on the centre point, so the size delta is the rectangle's full size and
        // not an addition to its parent's.
        rect->SetAnchorMin(Engine::Vector2(0.5f));
        rect->SetAnchorMax(Engine::Vector2(0.5f));
        rect->SetSizeDelta(Engine::Vector2(INDICATOR_CANVAS_WIDTH, INDICATOR_CANVAS_HEIGHT));
        Engine::GameObject* layer = World().CreateDormantGameObject(World().ActiveScene(), "Indicators");
        layer->GetTransform()->SetParent(canvas->GetTransform());
        auto* indicators = layer->AddComponent<OnScreenIndicators>();
        indicators->SetIndicatorModel(m_model);
        indicators->SetRotate(rotate);
        indicators->SetClearOnScreenExit(clearOnExit);
        World().FinishConstruction(layer);
        return indicators;
    }

    Engine::GameObject* Target(const Vector3& position, const char* name = "Target")
    {
        Engine::GameObject* target = Engine::GameObject::Create(name);
        target->GetTransform()->SetPosition(position);
        return target;
    }

    // The index is a position in the target list and not an id; the two differ once an earlier
    // target is gone. A position past the end throws.
    static Engine::GameObject* IndicatorOf(OnScreenIndicators* indicators, size_t index)
    {
        return indicators->TargetData().at(index).indicator.Get();
    }

    Engine::Camera* m_camera = nullptr;
    Engine::GameObject* m_model = nullptr;
};

// The position counts from the centre in canvas units, and the angle in degrees counter-clockwise
// from up. For a case that is not shown, the three numbers are ignored.
struct PlacementCase
{
    const char* name;
    Vector3 target;
    bool shown;
    float x, y, angle;
};

// Each axis is limited on its own. The target just past the right edge projects to 0.6 x 1080 =
// 648 and is held at 490, while its height of 0.173 x 1920 = 332.6 stays. The angle follows the
// limited point: atan2(-490, 332.6), about -55.8 degrees.
class OnScreenIndicatorsPlacementTest : public OnScreenIndicatorsTest,
                                        public ::testing::WithParamInterface<PlacementCase>
{
};

// Negative depth would mirror a target behind the camera: (1, 0, -10) would project to viewport x
// = 0.35, inside the view. It is expected at the right edge instead, and a target straight behind
// or at the camera itself at the bottom.
TEST_P(OnScreenIndicatorsPlacementTest, TheIndicatorSitsAtTheEdgeTowardsTheTarget)
{
    const PlacementCase& c = GetParam();
    OnScreenIndicators* indicators = Make();
    indicators->AddTarget(Target(c.target));
    Frame();
    Engine::GameObject* indicator = IndicatorOf(indicators, 0);
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->ActiveSelf(), c.shown);
    if (!c.shown)
        return;
    const Engine::Transform* placed = indicator->GetTransform();
    EXPECT_NEAR(placed->LocalPosition().x, c.x, 0.05f);
    EXPECT_NEAR(placed->LocalPosition().y, c.y, 0.05f);
    EXPECT_FLOAT_EQ(placed->LocalPosition().z, 0.0f);
    // The up axis turned by the indicator's rotation points from the centre to the indicator.
    const Vector3 up = placed->LocalRotation() * Vector3(0.0f, 1.0f, 0.0f);
    // Turning (0, 1) by t gives (-sin t, cos t), so atan2(-x, y) gives t back: at the right edge
    // up is (1, 0) and the result is -90 degrees.
    EXPECT_NEAR(std::atan2(-up.x, up.y), glm::radians(c.angle), 1e-3f);
    // The target at the camera has zero depth, and a division by it would show up here as infinity
    // or NaN.
    EXPECT_TRUE(std::isfinite(up.x) && std::isfinite(up.y));
}

// Right edge: x = 1080 - 50 - 540 = 490; top edge: y = 1920 - 50 - 960 = 910.
INSTANTIATE_TEST_SUITE_P(
    Targets, OnScreenIndicatorsPlacementTest,
    ::testing::Values(
        PlacementCase{"InView", Vector3(1.0f, 1.0f, 10.0f), false, 0, 0, 0},
        PlacementCase{"Right", Vector3(100.0f, 0.0f, 10.0f), true, 490.0f, 0.0f, -90.0f},
        PlacementCase{"Left", Vector3(-100.0f, 0.0f, 10.0f), true, -490.0f, 0.0f, 90.0f},
        PlacementCase{"Top", Vector3(0.0f, 100.0f, 10.0f), true, 0.0f, 910.0f, 0.0f},
        PlacementCase{"Bottom", Vector3(0.0f, -100.0f, 10.0f), true, 0.0f, -910.0f, 180.0f},
        PlacementCase{"TopRightCorner", Vector3(100.0f, 100.0f, 10.0f), true, 490.0f, 910.0f,
                      glm::degrees(std::atan2(-490.0f, 910.0f))},
        // Just past the right edge at half height up: viewport x = 1.1, y = 0.5 + 2 / (20 tan30).
        PlacementCase{
            "JustPastTheRightEdge", Vector3(1.2f * 10.0f * INDICATOR_TAN30 * INDICATOR_ASPECT, 2.0f, 10.0f),
            true, 490.0f, (2.0f / (20.0f * INDICATOR_TAN30)) * INDICATOR_CANVAS_HEIGHT,
            glm::degrees(std::atan2(-490.0f, (2.0f / (20.0f * INDICATOR_TAN30)) * INDICATOR_CANVAS_HEIGHT))},
        // Behind the camera: the way the target lies, not its mirror image.
        PlacementCase{"StraightBehind", Vector3(0.0f, 0.0f, -10.0f), true, 0.0f, -910.0f, 180.0f},
        PlacementCase{"BehindToTheLeft", Vector3(-5.0f, 0.0f, -10.0f), true, -490.0f, 0.0f, 90.0f},
        PlacementCase{"BehindMirroredIntoView", Vector3(1.0f, 0.0f, -10.0f), true, 490.0f, 0.0f, -90.0f},
        PlacementCase{"AtTheCamera", Vector3(0.0f, 0.0f, 0.0f), true, 0.0f, -910.0f, 180.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The callbacks belong to the first time a target is seen and the first time it is lost after
// that. A second round calls neither, and nor does a target that was outside from the beginning,
// though its indicator shows.
TEST_F(OnScreenIndicatorsTest, SeenThenLostCallsEnterOnceThenExitOnceAndShowsFromTheMomentItLeaves)
{
    OnScreenIndicators* indicators = Make();
    int enters = 0;
    int exits = 0;
    Engine::GameObject* seen = Target(Vector3(0.0f, 0.0f, 10.0f), "Seen");
    indicators->AddTarget(
        seen, false, 0, [&] { ++enters; }, [&] { ++exits; });
    int neverEnters = 0;
    int neverExits = 0;
    indicators->AddTarget(
        Target(Vector3(100.0f, 0.0f, 10.0f), "Never"), false, 0, [&] { ++neverEnters; },
        [&] { ++neverExits; });
    // Three frames in view, so a callback made per frame instead of per change would be counted
    // three times.
    Frames(3);
    EXPECT_EQ(enters, 1);
    EXPECT_FALSE(IndicatorOf(indicators, 0)->ActiveSelf());
    seen->GetTransform()->SetPosition(Vector3(-100.0f, 0.0f, 10.0f));
    Frame();
    EXPECT_TRUE(IndicatorOf(indicators, 0)->ActiveSelf());
    // A glide covers about 5.5 units per update, so reaching -490 in one frame means the indicator
    // was placed there directly.
    EXPECT_NEAR(IndicatorOf(indicators, 0)->GetTransform()->LocalPosition().x, -490.0f, 0.05f) << "snapped";
    seen->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, 10.0f));
    Frames(2);
    seen->GetTransform()->SetPosition(Vector3(100.0f, 0.0f, 10.0f));
    Frames(3);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1) << "a second exit does not call again";
    EXPECT_EQ(neverEnters, 0);
    EXPECT_EQ(neverExits, 0) << "never seen, never lost";
    EXPECT_TRUE(IndicatorOf(indicators, 1)->ActiveSelf());
}

// With clearing on exit, the indicator shows until its target has been seen and has left the view
// again. Without it the rule is nearly the reverse: being in view hides the indicator and leaving
// shows it.
TEST_F(OnScreenIndicatorsTest, ClearingOnExitShowsANeverSeenTargetAndHidesOneSeenAndLost)
{
    OnScreenIndicators* indicators = Make(true, true);
    Engine::GameObject* target = Target(Vector3(100.0f, 0.0f, 10.0f));
    indicators->AddTarget(target);
    Frame();
    EXPECT_TRUE(IndicatorOf(indicators, 0)->ActiveSelf()) << "never seen";
    target->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, 10.0f));
    Frame();
    EXPECT_TRUE(IndicatorOf(indicators, 0)->ActiveSelf()) << "shown in view in this mode";
    target->GetTransform()->SetPosition(Vector3(100.0f, 0.0f, 10.0f));
    Frames(2);
    EXPECT_FALSE(IndicatorOf(indicators, 0)->ActiveSelf()) << "seen and lost";
}

// The speed is 0.005 of the screen diagonal of about 1101.5, or 5.51 units per update. The first
// frame snaps to (490, 0); when the goal jumps to (490, 910), two updates climb to about 11.0 and
// x stays where it is.
TEST_F(OnScreenIndicatorsTest, AfterTheSnapTheIndicatorGlidesAtMostItsSpeedPerUpdate)
{
    OnScreenIndicators* indicators = Make(false);
    EXPECT_NEAR(indicators->MoveSpeedScaled(), std::sqrt(540.0f * 540.0f + 960.0f * 960.0f) * 0.005f, 1e-4f);
    Engine::GameObject* target = Target(Vector3(100.0f, 0.0f, 10.0f));
    indicators->AddTarget(target);
    Frame();
    target->GetTransform()->SetPosition(Vector3(100.0f, 100.0f, 10.0f)); // goal (490, 910)
    Frames(2);
    const Vector3 at = IndicatorOf(indicators, 0)->GetTransform()->LocalPosition();
    EXPECT_NEAR(at.x, 490.0f, 1e-3f);
    EXPECT_NEAR(at.y, 2.0f * indicators->MoveSpeedScaled(), 1e-3f);
}

// The distance is measured in parts of the screen. At the centre 0 is raised to 1, so k = 2 - 1 +
// 1 = 2; the far target's 15.4 is cut to 2, so k = 1.
TEST_F(OnScreenIndicatorsTest, ScaleFallsFromMaxToMinWithTheDistanceFromTheCentre)
{
    OnScreenIndicators* indicators = Make(false);
    indicators->SetScaleWithDistance(true);
    // d = 0.75 of the screen from the centre: c = clamp(1 x 2 x 0.75, 1, 2) = 1.5, k = 2 - 1.5 + 1.
    indicators->AddTarget(
        Target(Vector3(1.5f * 10.0f * INDICATOR_TAN30 * INDICATOR_ASPECT, 0.0f, 10.0f), "Near"));
    indicators->AddTarget(Target(Vector3(0.0f, 0.0f, 10.0f), "Centre"), true); // shown in view
    indicators->AddTarget(Target(Vector3(100.0f, 0.0f, 10.0f), "Far"));
    Frame();
    EXPECT_NEAR(IndicatorOf(indicators, 0)->GetTransform()->LocalScale().x, 1.5f, 1e-3f);
    EXPECT_NEAR(IndicatorOf(indicators, 1)->GetTransform()->LocalScale().x, 2.0f, 1e-5f);
    EXPECT_NEAR(IndicatorOf(indicators, 2)->GetTransform()->LocalScale().x, 1.0f, 1e-5f);
    EXPECT_TRUE(IndicatorOf(indicators, 1)->ActiveSelf());
}

// An id is the length of the list at the time of adding and is not renumbered. After the first of
// two targets is destroyed, the survivor keeps id 1 at position 0 and the newcomer gets 1 too, so
// a lookup by id finds the survivor.
TEST_F(OnScreenIndicatorsTest, ADestroyedTargetTakesItsIndicatorWithItAndIdsAreListPositions)
{
    OnScreenIndicators* indicators = Make();
    Engine::GameObject* first = Target(Vector3(100.0f, 0.0f, 10.0f), "First");
    EXPECT_EQ(indicators->AddTarget(first), 0);
    EXPECT_EQ(indicators->AddTarget(Target(Vector3(-100.0f, 0.0f, 10.0f), "Second")), 1);
    Frame();
    // Taken before the removal, because the record that leads to the indicator disappears with the
    // target.
    const Engine::Ref<Engine::GameObject> firstIndicator(IndicatorOf(indicators, 0));
    Engine::Destroy(first);
    Frames(2);
    EXPECT_EQ(indicators->TargetData().size(), 1u);
    EXPECT_FALSE(firstIndicator.IsAlive());
    // The next record takes the list position as its id, which the survivor already has.
    EXPECT_EQ(indicators->AddTarget(Target(Vector3(0.0f, 100.0f, 10.0f), "Third")), 1);
    EXPECT_EQ(indicators->GetIndicatorIndex(1), 0) << "the first match in list order";
    EXPECT_EQ(indicators->GetIndicatorIndex(7), -1);

    // The argument is a list position: -1 and 2 lie outside the two records and change nothing,
    // and 1 switches off the second record, although looking up id 1 gives position 0.
    indicators->ToggleIndicator(-1, false);
    indicators->ToggleIndicator(2, false);
    indicators->ToggleIndicator(1, false);
    Frame();
    EXPECT_TRUE(IndicatorOf(indicators, 0)->ActiveSelf());
    EXPECT_FALSE(IndicatorOf(indicators, 1)->ActiveSelf());

    // Hiding has to outlast the next update, which would otherwise show the first target's
    // indicator again.
    indicators->Hide();
    Frame();
    EXPECT_FALSE(IndicatorOf(indicators, 0)->ActiveSelf());
    indicators->ClearAllTargets();
    EXPECT_TRUE(indicators->TargetData().empty());
}

// The projection walks from the target along its forward direction in steps of 1 unit and stops at
// the first point in view. From y = -100 that is step 95, y = -5, since -6 is still below the
// edge. The indicator then aims at that point: -5 / 11.547 x 1920 = -831.4.
TEST_F(OnScreenIndicatorsTest, TheForwardProjectionAimsWhereTheTargetsPathEntersTheView)
{
    OnScreenIndicators* indicators = Make(false);
    indicators->SetProjectDirection(true);
    // Walking up from y = -100 at z = 10, the first in-view step is y = -5 (the edge is at
    // -10 tan30 = -5.77).
    Engine::GameObject* walker = Target(Vector3(0.0f, -100.0f, 10.0f), "Walker");
    walker->GetTransform()->SetLocalEulerAngles(Vector3(-90.0f, 0.0f, 0.0f));
    // Checked on its own so that a wrong turn is not mistaken for a wrong projection.
    Squad::Testing::ExpectNear(walker->GetTransform()->Forward(), Vector3(0.0f, 1.0f, 0.0f), 1e-5f);
    // Walking away never enters: all 1000 steps are used and the projection is not kept.
    Engine::GameObject* leaver = Target(Vector3(100.0f, 0.0f, 10.0f), "Leaver");
    // Forward becomes +X, away from the view, so the walk ends at 100 + 1000 = 1100.
    leaver->GetTransform()->SetLocalEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
    indicators->AddTarget(walker);
    indicators->AddTarget(leaver);
    Frame();
    const auto& walking = indicators->TargetData()[0];
    EXPECT_TRUE(walking.projectionCalculated);
    Squad::Testing::ExpectNear(walking.projectedPosition, Vector3(0.0f, -5.0f, 10.0f), 1e-3f);
    const float expectedY =
        (-5.0f / (20.0f * INDICATOR_TAN30)) * INDICATOR_CANVAS_HEIGHT; // above the bottom margin at -910
    EXPECT_NEAR(IndicatorOf(indicators, 0)->GetTransform()->LocalPosition().y, expectedY, 0.05f);
    const auto& leaving = indicators->TargetData()[1];
    EXPECT_FALSE(leaving.projectionCalculated);
    Squad::Testing::ExpectNear(leaving.projectedPosition, Vector3(1100.0f, 0.0f, 10.0f), 1e-2f);
}

// Without a camera no position can be computed, and an indicator left on would keep pointing to an
// outdated place. It is checked as shown first, so the hiding is due to the lost camera.
TEST_F(OnScreenIndicatorsTest, WithoutACameraEveryIndicatorHides)
{
    OnScreenIndicators* indicators = Make();
    indicators->AddTarget(Target(Vector3(100.0f, 0.0f, 10.0f)));
    Frame();
    ASSERT_TRUE(IndicatorOf(indicators, 0)->ActiveSelf());
    Engine::Destroy(m_camera->GetGameObject());
    Frames(2);
    EXPECT_FALSE(IndicatorOf(indicators, 0)->ActiveSelf());
}

// The divisor is the largest component by value, not by magnitude: for (-8, 2, -1) it is 2, so a
// component of the result can be larger than 1 in size. With no positive component, as in (-1, -2,
// 0), the vector comes back unchanged, which also avoids dividing by 0.
TEST(OnScreenIndicatorsMaximize, DividesByTheLargestPositiveComponent)
{
    Squad::Testing::ExpectNear(OnScreenIndicators::Vector3Maximize(Vector3(2.0f, 4.0f, 1.0f)),
                               Vector3(0.5f, 1.0f, 0.25f), 1e-6f);
    Squad::Testing::ExpectNear(OnScreenIndicators::Vector3Maximize(Vector3(-8.0f, 2.0f, -1.0f)),
                               Vector3(-4.0f, 1.0f, -0.5f), 1e-6f);
    Squad::Testing::ExpectNear(OnScreenIndicators::Vector3Maximize(Vector3(-1.0f, -2.0f, 0.0f)),
                               Vector3(-1.0f, -2.0f, 0.0f), 1e-6f);
}

} // namespace
