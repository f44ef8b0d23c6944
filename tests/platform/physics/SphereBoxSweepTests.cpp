#include "platform/physics/SphereBoxSweep.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;

namespace
{

// A 2 x 2 x 2 box at the origin and a sphere of radius 0.5: the grown box spans -1.5..1.5.
struct SweepCase
{
    const char* name;
    btVector3 from;
    btVector3 to;
    SweepOutcome outcome;
    float fraction; // when it hits
    btVector3 normal;
};

class SphereBoxSweepTest : public ::testing::TestWithParam<SweepCase>
{
};

TEST_P(SphereBoxSweepTest, AnswersOnlyWhereTheAnswerIsExact)
{
    const SweepCase& c = GetParam();
    SweepHit hit;
    ASSERT_EQ(SweepSphereAgainstBox(c.from, c.to, 0.5f, btVector3(1, 1, 1), hit), c.outcome);
    if (c.outcome != SweepOutcome::HIT)
        return;
    EXPECT_NEAR(hit.fraction, c.fraction, 1e-6f);
    EXPECT_EQ(hit.normal, c.normal);
}

const btVector3 NONE(0, 0, 0);

INSTANTIATE_TEST_SUITE_P(
    Cases, SphereBoxSweepTest,
    ::testing::Values(
        // Straight at a face: touches when the centre is one radius off it.
        SweepCase{"FaceFromMinusX", btVector3(-4, 0, 0), btVector3(0, 0, 0), SweepOutcome::HIT, 2.5f / 4.0f,
                  btVector3(-1, 0, 0)},
        SweepCase{"FaceFromPlusZ", btVector3(0.3f, -0.2f, 5), btVector3(0.3f, -0.2f, -5), SweepOutcome::HIT,
                  3.5f / 10.0f, btVector3(0, 0, 1)},
        SweepCase{"SlantedOntoTheTop", btVector3(-2, 3, 0), btVector3(2, -1, 0), SweepOutcome::HIT, 0.375f,
                  btVector3(0, 1, 0)},
        // Stops short, passes beside, moves away, or does not move.
        SweepCase{"StopsShort", btVector3(-4, 0, 0), btVector3(-1.6f, 0, 0), SweepOutcome::MISS, 0, NONE},
        SweepCase{"PassesBeside", btVector3(-4, 1.6f, 0), btVector3(4, 1.6f, 0), SweepOutcome::MISS, 0, NONE},
        SweepCase{"MovesAway", btVector3(-2, 0, 0), btVector3(-6, 0, 0), SweepOutcome::MISS, 0, NONE},
        SweepCase{"StandsStillOutside", btVector3(-2, 0, 0), btVector3(-2, 0, 0), SweepOutcome::MISS, 0,
                  NONE},
        // Where the grown box is rounded, or the sphere already reaches the box: not decided here.
        SweepCase{"NearAnEdge", btVector3(-4, 1.4f, 0), btVector3(4, 1.4f, 0), SweepOutcome::UNDECIDED, 0,
                  NONE},
        SweepCase{"AtACorner", btVector3(-4, -4, -4), btVector3(0, 0, 0), SweepOutcome::UNDECIDED, 0, NONE},
        SweepCase{"StartsTouching", btVector3(-1.4f, 0, 0), btVector3(0, 0, 0), SweepOutcome::UNDECIDED, 0,
                  NONE},
        SweepCase{"StartsInside", btVector3(0, 0, 0), btVector3(5, 0, 0), SweepOutcome::UNDECIDED, 0, NONE}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
