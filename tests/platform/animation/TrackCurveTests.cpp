// A track's curve: linear between keys, held outside them, stepped for flags; faulty keys are
// named.

#include "platform/animation/TrackCurve.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace Engine;

namespace
{

TEST(TrackCurveTest, InterpolatesBetweenKeysAndHoldsOutsideThem)
{
    const std::vector<AnimationKey> keys{{0.5f, 2.0f}, {1.0f, 4.0f}, {1.0f, 10.0f}, {2.0f, 0.0f}};
    const TrackCurve linear(keys, false);
    const TrackCurve stepped(keys, true);
    struct Case
    {
        float time;
        float linear;
        float stepped;
    };
    const Case cases[] = {
        {-1.0f, 2.0f, 2.0f},  // before the first key: its value
        {0.5f, 2.0f, 2.0f},   // on a key
        {0.75f, 3.0f, 2.0f},  // halfway
        {1.0f, 10.0f, 10.0f}, // two keys at one time: the jump is taken at that time
        {1.5f, 5.0f, 10.0f},  // from the later of the two
        {2.0f, 0.0f, 0.0f},   // the last key
        {9.0f, 0.0f, 0.0f},   // after it: held
    };
    for (const Case& c : cases)
    {
        EXPECT_FLOAT_EQ(linear.Evaluate(c.time), c.linear) << "at " << c.time;
        EXPECT_FLOAT_EQ(stepped.Evaluate(c.time), c.stepped) << "stepped at " << c.time;
    }
    EXPECT_FLOAT_EQ(linear.Duration(), 2.0f);
    EXPECT_FLOAT_EQ(TrackCurve({{0.3f, 7.0f}}, false).Evaluate(0.0f), 7.0f); // one key: everywhere
}

TEST(TrackCurveTest, CheckNamesTheFaultyKey)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        std::vector<AnimationKey> keys;
        const char* fragment; // nullptr: the keys are fine
    };
    const Case cases[] = {
        {{}, "no keys"},
        {{{0.0f, 1.0f}, {0.0f, 2.0f}}, nullptr},
        {{{0.0f, 1.0f}, {nan, 2.0f}}, "key 1 is not finite"},
        {{{0.0f, nan}}, "key 0 is not finite"},
        {{{-0.1f, 1.0f}}, "key 0 is before the state's start"},
        {{{0.5f, 1.0f}, {0.2f, 2.0f}}, "key 1 comes before"},
    };
    for (const Case& c : cases)
    {
        const std::string problem = TrackCurve::Check(c.keys);
        if (!c.fragment)
            EXPECT_EQ(problem, "");
        else
            EXPECT_NE(problem.find(c.fragment), std::string::npos) << problem;
    }
}

} // namespace
