// The Bezier spline: evaluation on known curves against closed forms, the length-proportional
// parameter, the smoothness modes kept while points move (also across the loop joint), splitting
// curves, the closest-point search, local coordinates, and degenerate paths staying finite.

#include "support/TestWorld.h"
#include "support/VectorExpect.h"

#include "framework/gameplay/Motion/Spline.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/render/Gizmos.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
using Engine::Vector3;
using MWGameplay::Spline;
using Mode = Spline::BezierControlPointMode;

using Squad::Testing::ExpectNear;

bool Finite(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Handle length that makes one cubic the usual approximation of a quarter of the unit circle.
const float QUARTER_K = 4.0f / 3.0f * (std::numbers::sqrt2_v<float> - 1.0f);

class SplineTest : public Squad::Testing::TestWorld
{
protected:
    Spline* MakeSpline(std::vector<Vector3> points = {})
    {
        Engine::GameObject* go = Engine::GameObject::Create("Spline");
        auto* spline = go->AddComponent<Spline>();
        if (points.empty())
            spline->Reset();
        else
            spline->SetPoints(std::move(points));
        return spline;
    }

    // Two straight curves along x: 0..3 (three times as long) then 3..4, evenly parametrised.
    Spline* MakeUnevenPair()
    {
        return MakeSpline({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0), Vector3(3, 0, 0),
                           Vector3(3.0f + 1.0f / 3.0f, 0, 0), Vector3(3.0f + 2.0f / 3.0f, 0, 0),
                           Vector3(4, 0, 0)});
    }

    // Two curves with joint 1 at (3, 0, 0), its handles at (2, 0, 0) and (5, 0, 0).
    Spline* MakeJointed()
    {
        return MakeSpline({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0), Vector3(3, 0, 0),
                           Vector3(5, 0, 0), Vector3(6, 0, 0), Vector3(7, 0, 0)});
    }
};

TEST_F(SplineTest, ResetSplineIsAStraightCurveOfLengthThree)
{
    Spline* spline = MakeSpline();
    EXPECT_EQ(spline->ControlPointCount(), 4);
    EXPECT_EQ(spline->CurveCount(), 1);
    EXPECT_EQ(spline->GetControlPointMode(0), Mode::Free);
    EXPECT_EQ(spline->GetControlPointMode(3), Mode::Free);
    ExpectNear(spline->GetPoint(0.5f), Vector3(2.5f, 0, 0));
    EXPECT_NEAR(spline->GetLengthApproximately(0.0f, 1.0f, 100.0f), 3.0f, 1e-4f);
    // Limits swapped or past the ends describe the same range.
    EXPECT_NEAR(spline->GetLengthApproximately(2.0f, -1.0f, 100.0f), 3.0f, 1e-4f);
    EXPECT_NEAR(spline->GetLengthApproximately(0.0f, 0.5f, 0.0f), 1.5f, 1e-4f);
}

TEST_F(SplineTest, ParametersOutsideTheRangeHoldTheEnds)
{
    Spline* spline = MakeSpline();
    struct Case
    {
        float t;
        Vector3 expected;
    };
    for (const Case& c : {Case{1.2f, Vector3(4, 0, 0)}, Case{1.0f, Vector3(4, 0, 0)},
                          Case{-0.5f, Vector3(1, 0, 0)}, Case{NAN, Vector3(1, 0, 0)}})
    {
        SCOPED_TRACE(c.t);
        ExpectNear(spline->GetPoint(c.t), c.expected);
        spline->SetDistributedEvaluation(true);
        ExpectNear(spline->GetPoint(c.t), c.expected);
        spline->SetDistributedEvaluation(false);
    }
}

TEST_F(SplineTest, QuarterCircleMatchesTheClosedForms)
{
    const float k = QUARTER_K;
    Spline* spline = MakeSpline({Vector3(1, 0, 0), Vector3(1, k, 0), Vector3(k, 1, 0), Vector3(0, 1, 0)});
    // B(1/2) = (p0 + 3 p1 + 3 p2 + p3) / 8 and B'(t) = 3 s^2 (p1 - p0) + 6 s t (p2 - p1) + 3 t^2 (p3 - p2).
    const float mid = 0.5f + 0.375f * k;
    ExpectNear(spline->GetPoint(0.5f), Vector3(mid, mid, 0));
    ExpectNear(spline->GetVelocity(0.0f), Vector3(0, 3.0f * k, 0));
    ExpectNear(spline->GetVelocity(1.0f), Vector3(-3.0f * k, 0, 0));
    ExpectNear(spline->GetVelocity(0.5f), Vector3(0.75f * k - 1.5f, 1.5f - 0.75f * k, 0));
    // Every point stays within 0.03 % of the unit circle and the length is close to pi / 2.
    for (float t = 0.0f; t <= 1.0f; t += 0.125f)
        EXPECT_NEAR(Engine::Vec3::Magnitude(spline->GetPoint(t)), 1.0f, 3e-4f) << t;
    EXPECT_NEAR(spline->GetLengthApproximately(0.0f, 1.0f, 100.0f), std::numbers::pi_v<float> / 2.0f, 1e-3f);
}

TEST_F(SplineTest, StraightCubicWithUnevenHandlesFollowsItsPolynomial)
{
    // Handles bunched at the start: x(t) = 3 s t^2 * 1 + t^3 * 1 with p1 = p0, p2 = p3 on [0, 1].
    Spline* spline = MakeSpline({Vector3(0, 0, 0), Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1, 0, 0)});
    for (float t : {0.0f, 0.2f, 0.5f, 0.9f, 1.0f})
    {
        const float s = 1.0f - t;
        ExpectNear(spline->GetPoint(t), Vector3(3.0f * s * t * t + t * t * t, 0, 0));
        ExpectNear(spline->GetVelocity(t), Vector3(6.0f * s * t, 0, 0));
    }
}

TEST_F(SplineTest, DistributedEvaluationSharesTheParameterByLength)
{
    Spline* spline = MakeUnevenPair();
    ASSERT_EQ(spline->SegmentDistribution().size(), 2u);
    EXPECT_NEAR(spline->SegmentDistribution()[0], 0.75f, 1e-4f);
    EXPECT_NEAR(spline->SegmentDistribution()[1], 0.25f, 1e-4f);

    ExpectNear(spline->GetPoint(0.5f), Vector3(3, 0, 0)); // by curve index
    spline->SetDistributedEvaluation(true);
    struct Case
    {
        float t;
        float x;
    };
    for (const Case& c :
         {Case{0.0f, 0.0f}, Case{0.375f, 1.5f}, Case{0.75f, 3.0f}, Case{0.875f, 3.5f}, Case{1.0f, 4.0f}})
        ExpectNear(spline->GetPoint(c.t), Vector3(c.x, 0, 0), 1e-3f);
}

TEST_F(SplineTest, PointIndexGivesTheCurveAndTheFractionWithinIt)
{
    Spline* spline = MakeUnevenPair();
    struct Case
    {
        float t;
        int32_t index;
        float fraction;
    };
    for (const Case& c : {Case{0.25f, 0, 0.5f}, Case{0.5f, 3, 0.0f}, Case{0.75f, 3, 0.5f},
                          Case{1.5f, 3, 1.0f}, Case{-1.0f, 0, 0.0f}})
    {
        float t = c.t;
        EXPECT_EQ(spline->GetPointIndex(t), c.index) << c.t;
        EXPECT_NEAR(t, c.fraction, 1e-6f) << c.t;
    }
}

TEST_F(SplineTest, StepSizeFollowsTheAccuracyWithinItsLimits)
{
    struct Case
    {
        float accuracy;
        float step;
    };
    for (const Case& c : {Case{0.0f, 0.2f}, Case{-3.0f, 0.2f}, Case{NAN, 0.2f}, Case{2.0f, 0.2f},
                          Case{10.0f, 0.1f}, Case{100.0f, 0.01f}, Case{5000.0f, 0.001f}})
        EXPECT_FLOAT_EQ(Spline::AccuracyToStepSize(c.accuracy), c.step) << c.accuracy;
}

TEST_F(SplineTest, ClosestPointSamplesBeforeTheEndOnly)
{
    Spline* spline = MakeSpline();
    float t = 0.0f;
    // Accuracy 10 samples 0, 0.1, ..., 0.9: the end anchor itself is never a candidate.
    ExpectNear(spline->FindClosestPoint(Vector3(10, 0, 0), t, 10.0f), Vector3(3.7f, 0, 0));
    EXPECT_NEAR(t, 0.9f, 1e-5f);
    ExpectNear(spline->FindClosestPoint(Vector3(-5, 2, 0), t, 10.0f), Vector3(1, 0, 0));
    EXPECT_FLOAT_EQ(t, 0.0f);
    ExpectNear(spline->FindClosestPoint(Vector3(2.1f, 1, 0), t, 10.0f), Vector3(2.2f, 0, 0));
    EXPECT_NEAR(t, 0.4f, 1e-5f); // 2.2 is nearer than 1.9
}

TEST_F(SplineTest, ModesAdjustTheOppositeHandleWhenOneMoves)
{
    struct Case
    {
        Mode mode;
        int32_t moved;
        Vector3 to;
        int32_t adjusted;
        Vector3 expected;
    };
    const Case cases[] = {
        {Mode::Free, 2, Vector3(3, 1, 0), 4, Vector3(5, 0, 0)},
        {Mode::Mirrored, 2, Vector3(3, 1, 0), 4, Vector3(3, -1, 0)},
        {Mode::Aligned, 2, Vector3(3, 1, 0), 4, Vector3(3, -2, 0)}, // keeps its length of 2
        {Mode::Mirrored, 4, Vector3(3, 0, 2), 2, Vector3(3, 0, -2)},
        {Mode::Aligned, 4, Vector3(3, 0, 2), 2, Vector3(3, 0, -1)}, // keeps its length of 1
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " moved " << c.moved);
        Spline* spline = MakeJointed();
        spline->SetControlPointMode(3, c.mode);
        spline->SetControlPoint(c.moved, c.to);
        ExpectNear(spline->GetControlPoint(c.moved), c.to);
        ExpectNear(spline->GetControlPoint(c.adjusted), c.expected);
        ExpectNear(spline->GetControlPoint(3), Vector3(3, 0, 0));
    }
}

TEST_F(SplineTest, SettingAModeEnforcesItAtOnce)
{
    Spline* spline = MakeJointed();
    spline->SetControlPointMode(2, Mode::Mirrored); // handle before the anchor stays fixed
    ExpectNear(spline->GetControlPoint(4), Vector3(4, 0, 0));
    EXPECT_EQ(spline->GetControlPointMode(4), Mode::Mirrored);
    EXPECT_EQ(spline->GetControlPointMode(1), Mode::Free);
}

TEST_F(SplineTest, MovingAnAnchorCarriesItsHandles)
{
    Spline* spline = MakeJointed();
    spline->SetControlPoint(3, Vector3(3, 0, 1));
    ExpectNear(spline->GetControlPoint(2), Vector3(2, 0, 1));
    ExpectNear(spline->GetControlPoint(4), Vector3(5, 0, 1));
    spline->SetControlPoint(6, Vector3(7, 1, 0));
    ExpectNear(spline->GetControlPoint(5), Vector3(6, 1, 0));
    spline->SetControlPoint(0, Vector3(0, -1, 0));
    ExpectNear(spline->GetControlPoint(1), Vector3(1, -1, 0));
}

TEST_F(SplineTest, EndJointsAreNotEnforcedWithoutALoop)
{
    Spline* spline = MakeJointed();
    spline->SetControlPointMode(0, Mode::Mirrored);
    spline->SetControlPointMode(6, Mode::Mirrored);
    const std::vector<Vector3> before = spline->Points();
    spline->SetControlPoint(1, Vector3(1, 5, 0));
    spline->SetControlPoint(5, Vector3(6, 5, 0));
    EXPECT_EQ(spline->GetControlPoint(4), before[4]);
    EXPECT_EQ(spline->GetControlPoint(2), before[2]);
    EXPECT_EQ(spline->GetControlPoint(6), before[6]);
    EXPECT_EQ(spline->GetControlPoint(0), before[0]);
}

TEST_F(SplineTest, LoopClosesThePathAndEnforcesAcrossTheJoint)
{
    Spline* spline = MakeJointed();
    spline->SetControlPointMode(0, Mode::Mirrored);
    spline->SetLoop(true);
    EXPECT_EQ(spline->GetControlPointMode(6), Mode::Mirrored);
    ExpectNear(spline->GetControlPoint(6), Vector3(0, 0, 0));
    // At the first anchor the handle before it (point 5, across the joint) is the fixed one.
    ExpectNear(spline->GetControlPoint(1), Vector3(-6, 0, 0));
    ExpectNear(spline->GetControlPoint(5), Vector3(6, 0, 0));

    // A handle on one side of the joint mirrors the one on the other side.
    spline->SetControlPoint(1, Vector3(0, 2, 0));
    ExpectNear(spline->GetControlPoint(5), Vector3(0, -2, 0));
    spline->SetControlPoint(5, Vector3(-3, 0, 0));
    ExpectNear(spline->GetControlPoint(1), Vector3(3, 0, 0));

    // Moving either end anchor moves both ends and both joint handles.
    spline->SetControlPoint(0, Vector3(0, 1, 0));
    ExpectNear(spline->GetControlPoint(6), Vector3(0, 1, 0));
    ExpectNear(spline->GetControlPoint(1), Vector3(3, 1, 0));
    ExpectNear(spline->GetControlPoint(5), Vector3(-3, 1, 0));
    spline->SetControlPoint(6, Vector3(0, 2, 0));
    ExpectNear(spline->GetControlPoint(0), Vector3(0, 2, 0));
    ExpectNear(spline->GetControlPoint(1), Vector3(3, 2, 0));
    ExpectNear(spline->GetControlPoint(5), Vector3(-3, 2, 0));

    // Setting the last joint's mode sets the first's too.
    spline->SetControlPointMode(6, Mode::Free);
    EXPECT_EQ(spline->GetControlPointMode(0), Mode::Free);
}

TEST_F(SplineTest, AlignedHandleOnItsAnchorStaysFinite)
{
    Spline* spline = MakeJointed();
    spline->SetControlPointMode(3, Mode::Aligned);
    spline->SetControlPoint(2, Vector3(3, 0, 0)); // no direction to align with
    ExpectNear(spline->GetControlPoint(4), Vector3(5, 0, 0));
}

TEST_F(SplineTest, AddingAPointSplitsACurveAtItsMidpoint)
{
    Spline* spline = MakeSpline();
    spline->AddPointAtIndex(0);
    spline->AddPointAtIndex(2); // past the last anchor
    EXPECT_EQ(spline->ControlPointCount(), 4);

    spline->AddPointAtIndex(1);
    ASSERT_EQ(spline->ControlPointCount(), 7);
    ExpectNear(spline->GetControlPoint(2), Vector3(1.5f, 0, 0));
    ExpectNear(spline->GetControlPoint(3), Vector3(2.5f, 0, 0));
    ExpectNear(spline->GetControlPoint(4), Vector3(3.5f, 0, 0));
    ExpectNear(spline->GetControlPoint(6), Vector3(4, 0, 0));
    EXPECT_EQ(spline->SegmentDistribution().size(), 2u); // shares follow the new curve count
    spline->SetDistributedEvaluation(true);
    ExpectNear(spline->GetPoint(1.0f), Vector3(4, 0, 0));
}

TEST_F(SplineTest, SplittingAnInnerCurveKeepsTheLaterJointsModes)
{
    Spline* spline = MakeJointed();
    spline->SetControlPointMode(3, Mode::Aligned);
    spline->SetControlPointMode(6, Mode::Mirrored);
    spline->AddPointAtIndex(1); // splits the first curve
    ASSERT_EQ(spline->ControlPointCount(), 10);
    EXPECT_EQ(spline->GetControlPointMode(6), Mode::Aligned); // the old joint 1, now joint 2
    EXPECT_EQ(spline->GetControlPointMode(9), Mode::Mirrored);
    ExpectNear(spline->GetControlPoint(3), Vector3(1.5f, 0, 0));
}

TEST_F(SplineTest, LocalSplineSpeaksWorldCoordinates)
{
    Spline* spline = MakeSpline();
    Engine::Transform* transform = spline->GetTransform();
    transform->SetPosition(Vector3(10, 0, 0));
    transform->SetRotation(Engine::Quat::Euler(0, 90, 0)); // local +x faces world -z
    ExpectNear(spline->GetPoint(0.0f), Vector3(10, 0, -1));
    // The direction is turned with the object, not shifted by its position.
    ExpectNear(spline->GetVelocity(0.5f), Vector3(0, 0, -3));
    EXPECT_EQ(spline->GetVelocityGlobal(0.5f), Vector3(3, 0, 0));

    spline->SetControlPoint(3, Vector3(10, 2, -4));
    ExpectNear(spline->GetControlPoint(3), Vector3(4, 2, 0));
    ExpectNear(spline->GetPoint(1.0f), Vector3(10, 2, -4));
    float t = 0.0f;
    ExpectNear(spline->FindClosestPoint(Vector3(10, 0, -1), t, 10.0f), Vector3(10, 0, -1));

    // A world-space spline stores what it is given.
    spline->SetIsInWorldSpace(true);
    spline->SetControlPoint(0, Vector3(7, 7, 7));
    ExpectNear(spline->GetControlPoint(0), Vector3(7, 7, 7));
    ExpectNear(spline->GetPoint(0.0f), Vector3(7, 7, 7));
}

TEST_F(SplineTest, DegeneratePathsGiveFiniteResults)
{
    const Vector3 p(2, 3, 4);
    // Every point the same: no length, even shares, no direction.
    Spline* still = MakeSpline({p, p, p, p, p, p, p});
    still->SetDistributedEvaluation(true);
    EXPECT_FLOAT_EQ(still->SegmentDistribution()[0], 0.5f);
    for (float t : {0.0f, 0.3f, 1.0f})
    {
        ExpectNear(still->GetPoint(t), p);
        EXPECT_EQ(still->GetVelocity(t), Vector3(0.0f));
    }
    EXPECT_FLOAT_EQ(still->GetLengthApproximately(0.0f, 1.0f, 100.0f), 0.0f);

    // A zero-length first curve before a real one: t = 0 lands on a share of 0.
    Spline* stub = MakeSpline({p, p, p, p, Vector3(3, 3, 4), Vector3(4, 3, 4), Vector3(5, 3, 4)});
    stub->SetDistributedEvaluation(true);
    EXPECT_TRUE(Finite(stub->GetPoint(0.0f)));
    ExpectNear(stub->GetPoint(0.5f), Vector3(3.5f, 3, 4), 1e-3f);

    // Too few points, or a count that is not whole curves.
    Spline* shortOne = MakeSpline({p, Vector3(1, 1, 1)});
    EXPECT_EQ(shortOne->CurveCount(), 0);
    ExpectNear(shortOne->GetPoint(0.5f), p);
    EXPECT_EQ(shortOne->GetVelocity(0.5f), Vector3(0.0f));
    shortOne->AddPointAtIndex(1);
    shortOne->SetControlPointMode(1, Mode::Mirrored);
    Spline* ragged = MakeSpline({p, p, p, Vector3(1, 0, 0), Vector3(9, 9, 9), Vector3(9, 9, 9)});
    EXPECT_EQ(ragged->ControlPointCount(), 4);
    ExpectNear(ragged->GetPoint(2.0f), Vector3(1, 0, 0));
    EXPECT_EQ(ragged->GetControlPoint(99), Vector3(0.0f));
    ragged->SetControlPoint(-1, Vector3(5, 5, 5)); // ignored
    EXPECT_EQ(ragged->ControlPointCount(), 4);
}

TEST_F(SplineTest, TinyLengthRangeEnds)
{
    Spline* spline = MakeSpline();
    EXPECT_NEAR(spline->GetLengthApproximately(0.9999999f, 1.0f, 5000.0f), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(spline->GetLengthApproximately(0.5f, 0.5f, 100.0f), 0.0f);
}

TEST_F(SplineTest, GizmosDrawThePathInWorldCoordinates)
{
    Spline* spline = MakeJointed();
    Engine::Gizmos::SetEnabled(true);
    spline->OnDrawGizmos();
    // 10 segments per curve, two vertices each.
    ASSERT_EQ(Engine::Gizmos::Lines().size(), 40u);
    ExpectNear(Engine::Gizmos::Lines().front().position, Vector3(0, 0, 0));
    ExpectNear(Engine::Gizmos::Lines().back().position, Vector3(7, 0, 0));
    Engine::Gizmos::EndFrame();
}

TEST_F(SplineTest, QuadraticPointIsLimitedButItsDerivativeIsNot)
{
    const Vector3 p0(0, 0, 0), p1(1, 2, 0), p2(2, 0, 0);
    ExpectNear(Spline::GetPoint(p0, p1, p2, 0.5f), Vector3(1, 1, 0));
    ExpectNear(Spline::GetPoint(p0, p1, p2, 1.5f), p2);
    ExpectNear(Spline::GetFirstDerivative(p0, p1, p2, 1.5f),
               2.0f * -0.5f * (p1 - p0) + 2.0f * 1.5f * (p2 - p1));
    ExpectNear(Spline::GetFirstDerivative(p0, p1, p2, p2, -1.0f), 3.0f * (p1 - p0)); // cubic: limited
}

} // namespace
