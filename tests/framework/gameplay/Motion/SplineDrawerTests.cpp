// Line drawers: the spline drawer's samples (and its refill at physics steps), the pattern
// drawer's straight paths, templates, and the logged refusals.

#include "support/TestWorld.h"

#include "framework/gameplay/Motion/PatternDrawer.h"
#include "framework/gameplay/Motion/PatternMovement.h"
#include "framework/gameplay/Motion/Spline.h"
#include "framework/gameplay/Motion/SplineDrawer.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

namespace
{
using Engine::Vector3;
using MWGameplay::Spline;
using MWGameplay::SplineDrawer;

// Checks the lines that drawers build from a spline or from a pattern's position movements. A test
// sets up the source and the drawer first and then runs a frame, since it is during the frame that
// the drawer creates a child object with a LineRenderer and fills in its points. The points are
// then read back from that child. Later edits to the source reach the line only if the drawer
// updates in realtime.
class SplineDrawerTest : public Squad::Testing::TestWorld
{
protected:
    Spline* MakeSpline()
    {
        auto* spline = Engine::GameObject::Create("Path")->AddComponent<Spline>();
        spline->Reset();
        return spline;
    }
};

TEST_F(SplineDrawerTest, FillsALineRenderChildWithEvenSamples)
{
    Spline* spline = MakeSpline();
    Engine::GameObject* go = Engine::GameObject::Create("Drawer");
    auto* drawer = go->AddComponent<SplineDrawer>();
    drawer->SetSpline(spline);
    Frame();
    Engine::LineRenderer* line = drawer->LineRender();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetGameObject()->Name(), "LineRender");
    EXPECT_EQ(line->GetTransform()->Parent(), go->GetTransform());
    // 101 points are 100 even steps plus the end point, so index 50 is t = 0.5 and index 100 is
    // the end of the path.
    ASSERT_EQ(line->PositionCount(), 101u);
    EXPECT_EQ(line->GetPosition(0), Vector3(1, 0, 0));
    EXPECT_EQ(line->GetPosition(50), spline->GetPoint(0.5f));
    EXPECT_EQ(line->GetPosition(100), Vector3(4, 0, 0));

    // Without realtime updates an edit is not redrawn; with them, the next physics step does.
    spline->SetControlPoint(3, Vector3(4, 2, 0));
    Frame();
    EXPECT_EQ(line->GetPosition(100), Vector3(4, 0, 0));
    drawer->SetUpdateInRealtime(true);
    Frame();
    EXPECT_EQ(line->GetPosition(100), Vector3(4, 2, 0));
}

TEST_F(SplineDrawerTest, UsesTheTemplatesLineAsItIs)
{
    // The template lives in the template scene and the drawer works on a copy, as the "(Clone)" in
    // the name shows. The copy keeps its name and width, unlike the plain child named "LineRender"
    // that is made without a template.
    Engine::GameObject* lineTemplate = Engine::GameObject::CreateIn(Engine::World::TemplateScene(), "Line");
    lineTemplate->AddComponent<Engine::LineRenderer>()->SetStartWidth(0.5f);
    auto* drawer = Engine::GameObject::Create("Drawer")->AddComponent<SplineDrawer>();
    drawer->SetSpline(MakeSpline());
    drawer->SetAccuracy(4.0f);
    drawer->SetLineRenderPrefab(lineTemplate);
    Frame();
    ASSERT_NE(drawer->LineRender(), nullptr);
    EXPECT_EQ(drawer->LineRender()->GetGameObject()->Name(), "Line (Clone)");
    EXPECT_FLOAT_EQ(drawer->LineRender()->StartWidth(), 0.5f);
    // The accuracy is the number of steps, so 4 gives samples at t = 0, 0.25, 0.5, 0.75 and 1, one
    // more than the accuracy.
    EXPECT_EQ(drawer->LineRender()->PositionCount(), 5u);
}

TEST_F(SplineDrawerTest, RefusesWithoutASplineOrWithoutAccuracy)
{
    auto* lost = Engine::GameObject::Create("Lost")->AddComponent<SplineDrawer>();
    auto* flat = Engine::GameObject::Create("Flat")->AddComponent<SplineDrawer>();
    flat->SetSpline(MakeSpline());
    flat->SetAccuracy(0.0f);
    Frame();
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "Spline is null"));
    EXPECT_EQ(lost->LineRender(), nullptr);
    EXPECT_EQ(flat->LineRender(), nullptr);
    // The refusal has to come before the child is created, so no empty object is left under the
    // drawer.
    EXPECT_EQ(lost->GetTransform()->ChildCount(), 0u);
}

TEST_F(SplineDrawerTest, PatternDrawerDrawsEachPositionPath)
{
    Engine::GameObject* go = Engine::GameObject::Create("Patterned");
    auto* move = go->AddComponent<MWGameplay::PatternMovement>();
    move->SetPatternType(MWGameplay::PatternMovement::TYPE::POSITION);
    move->SetPositionInitial(Vector3(1, 0, 0));
    move->SetPositionEnd(Vector3(1, 0, 5));
    // A rotation has no path to draw, so this second movement must not add a line; the child count
    // of 1 below depends on that.
    go->AddComponent<MWGameplay::PatternMovement>()->SetPatternType(
        MWGameplay::PatternMovement::TYPE::ROTATION);
    go->AddComponent<MWGameplay::PatternDrawer>();
    Frame();
    // Stops the test here if no child was made, because the next line reads child 0.
    ASSERT_EQ(go->GetTransform()->ChildCount(), 1u);
    auto* line = go->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<Engine::LineRenderer>();
    ASSERT_NE(line, nullptr);
    // A position movement runs straight, so its two ends are enough and no samples lie between
    // them.
    ASSERT_EQ(line->PositionCount(), 2u);
    EXPECT_EQ(line->GetPosition(0), Vector3(1, 0, 0));
    EXPECT_EQ(line->GetPosition(1), Vector3(1, 0, 5));
}

} // namespace
