#include "platform/core/Random.h"
#include "platform/core/RandomGenerator.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

using Engine::Random;
using Engine::RandomGenerator;
using Engine::RandomState;
using Engine::Vector2;
using Engine::Vector3;

namespace
{

// Seeds whose first Value() is exactly 0 and exactly 1, found by search; they keep the tests of
// the inclusive ends to a single draw.
constexpr uint32_t SEED_FIRST_VALUE_ZERO = 7343654u;
constexpr uint32_t SEED_FIRST_VALUE_ONE = 2168589u;

// Pearson's statistic for counts that should be equal across bins.
double ChiSquare(const std::vector<int>& counts, int draws)
{
    double expected = static_cast<double>(draws) / static_cast<double>(counts.size());
    double sum = 0.0;
    for (int count : counts)
        sum += (count - expected) * (count - expected) / expected;
    return sum;
}

TEST(RandomTest, MatchesTheReferenceAlgorithmBitForBit)
{
    // The published first outputs of xoshiro128** from the state {1, 2, 3, 4}.
    RandomGenerator generator;
    ASSERT_TRUE(generator.SetState(RandomState{{1u, 2u, 3u, 4u}}));
    const uint32_t expected[] = {11520u, 0u, 5927040u, 70819200u, 2031721883u, 1637235492u};
    for (uint32_t value : expected)
        EXPECT_EQ(generator.NextUInt(), value);

    // Seeding goes through splitmix32; these pin the seed-to-state mapping across platforms.
    RandomGenerator seeded(42u);
    EXPECT_EQ(seeded.GetState(), (RandomState{{0x3805EA2Cu, 0xEB5CD984u, 0x1327AACBu, 0xC5BA443Du}}));
    EXPECT_EQ(seeded.NextUInt(), 0xA91E1CACu);
    EXPECT_EQ(seeded.NextUInt(), 0x207B36E9u);
}

TEST(RandomTest, SameSeedGivesTheSameSequence)
{
    auto drawMixed = [](RandomGenerator& g)
    {
        std::vector<float> values;
        for (int i = 0; i < 200; ++i)
        {
            values.push_back(static_cast<float>(g.Range(-50, 50)));
            values.push_back(g.Range(-1.0f, 1.0f));
            Vector3 p = g.InsideUnitSphere();
            values.push_back(p.x + 2.0f * p.y + 4.0f * p.z);
            values.push_back(g.RotationUniform().w);
        }
        return values;
    };
    RandomGenerator first(1234u);
    RandomGenerator second(1234u);
    RandomGenerator other(1235u);
    std::vector<float> sequence = drawMixed(first);
    EXPECT_EQ(sequence, drawMixed(second));
    EXPECT_NE(sequence, drawMixed(other));

    first.InitState(1234u);
    EXPECT_EQ(sequence, drawMixed(first));
}

TEST(RandomTest, StateSavesAndRestoresTheStream)
{
    Random::InitState(99u);
    Random::Value();
    RandomState saved = Random::GetState();
    std::array<int32_t, 8> before{};
    for (int32_t& value : before)
        value = Random::Range(0, 1000000);
    ASSERT_TRUE(Random::SetState(saved));
    for (int32_t value : before)
        EXPECT_EQ(Random::Range(0, 1000000), value);
}

TEST(RandomTest, RejectsTheAllZeroState)
{
    RandomGenerator generator(5u);
    RandomState before = generator.GetState();
    Engine::LogCapture log;
    EXPECT_FALSE(generator.SetState(RandomState{}));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::ERROR, "all-zero"));
    EXPECT_EQ(generator.GetState(), before);
}

TEST(RandomTest, IntegerRangeExcludesMaxAndIsUniform)
{
    RandomGenerator generator(7u);
    constexpr int DRAWS = 100000;
    std::vector<int> counts(10, 0);
    for (int i = 0; i < DRAWS; ++i)
    {
        int32_t value = generator.Range(0, 10);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 10);
        ++counts[value];
    }
    for (int count : counts)
        EXPECT_GT(count, 0);
    // 27.9 is the 0.1% tail for 9 degrees of freedom; the seed is fixed, so this cannot flake.
    EXPECT_LT(ChiSquare(counts, DRAWS), 27.9);

    // Over a span of 3 * 2^30 a modulo reduction would be badly biased: the lowest third of the
    // range would come up twice as often as each of the others.
    constexpr int32_t LOW = std::numeric_limits<int32_t>::min();
    constexpr int32_t HIGH = 1 << 30; // LOW + 3 * 2^30
    std::vector<int> thirds(3, 0);
    for (int i = 0; i < 30000; ++i)
    {
        int32_t value = generator.Range(LOW, HIGH);
        ASSERT_GE(value, LOW);
        ASSERT_LT(value, HIGH);
        ++thirds[(static_cast<int64_t>(value) - LOW) * 3 / (static_cast<int64_t>(HIGH) - LOW)];
    }
    EXPECT_LT(ChiSquare(thirds, 30000), 13.8); // 0.1% tail, 2 degrees of freedom
}

TEST(RandomTest, IntegerRangeEdges)
{
    RandomGenerator generator(11u);
    for (int i = 0; i < 100; ++i)
    {
        EXPECT_EQ(generator.Range(7, 8), 7);
        EXPECT_EQ(generator.Range(-5, -5), -5);
        EXPECT_EQ(generator.Range(5, 3), 5);
        int32_t full =
            generator.Range(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
        EXPECT_LT(full, std::numeric_limits<int32_t>::max());
    }
}

TEST(RandomTest, FloatRangeIncludesBothEnds)
{
    struct Case
    {
        float min, max;
    };
    // In float, -0.1 + (0.2 - -0.1) * 1 rounds past 0.2, and 0.3 + (0.1 - 0.3) * 1 short of 0.1:
    // the ends must still come out exactly, and nothing outside them. Across nearly the whole
    // float range, max - min overflows.
    const Case cases[] = {{0.0f, 1.0f}, {2.0f, 5.0f}, {-0.1f, 0.2f}, {0.3f, 0.1f}, {-3e38f, 3e38f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.min << " .. " << c.max);
        EXPECT_EQ(RandomGenerator(SEED_FIRST_VALUE_ZERO).Range(c.min, c.max), c.min);
        EXPECT_EQ(RandomGenerator(SEED_FIRST_VALUE_ONE).Range(c.min, c.max), c.max);

        RandomGenerator generator(3u);
        float low = std::min(c.min, c.max);
        float high = std::max(c.min, c.max);
        for (int i = 0; i < 20000; ++i)
        {
            float value = generator.Range(c.min, c.max);
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
        }
    }
    EXPECT_EQ(RandomGenerator(SEED_FIRST_VALUE_ZERO).Value(), 0.0f);
    EXPECT_EQ(RandomGenerator(SEED_FIRST_VALUE_ONE).Value(), 1.0f);
    EXPECT_EQ(RandomGenerator(3u).Range(4.0f, 4.0f), 4.0f);
}

TEST(RandomTest, ValueIsUniformOverZeroToOne)
{
    RandomGenerator generator(17u);
    constexpr int DRAWS = 100000;
    std::vector<int> counts(20, 0);
    double sum = 0.0;
    for (int i = 0; i < DRAWS; ++i)
    {
        float value = generator.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        sum += value;
        ++counts[std::min(19, static_cast<int>(value * 20.0f))];
    }
    EXPECT_NEAR(sum / DRAWS, 0.5, 0.005);
    EXPECT_LT(ChiSquare(counts, DRAWS), 43.8); // 0.1% tail, 19 degrees of freedom
}

TEST(RandomTest, BallAndDiscSamplesAreUniformByVolume)
{
    RandomGenerator generator(23u);
    constexpr int DRAWS = 40000;
    int innerBall = 0;
    int innerDisc = 0;
    Vector3 sum(0.0f);
    for (int i = 0; i < DRAWS; ++i)
    {
        Vector3 p = generator.InsideUnitSphere();
        float lengthSquared = glm::dot(p, p);
        ASSERT_LE(lengthSquared, 1.0f);
        innerBall += lengthSquared <= 0.25f ? 1 : 0;
        sum += p;

        Vector2 q = generator.InsideUnitCircle();
        ASSERT_LE(glm::dot(q, q), 1.0f);
        innerDisc += glm::dot(q, q) <= 0.25f ? 1 : 0;
    }
    // Half the radius holds 1/8 of the ball's volume and 1/4 of the disc's area; a sampler that
    // picks the radius uniformly would put half its points there.
    EXPECT_NEAR(static_cast<double>(innerBall) / DRAWS, 0.125, 0.01);
    EXPECT_NEAR(static_cast<double>(innerDisc) / DRAWS, 0.25, 0.01);
    EXPECT_LT(glm::length(sum / static_cast<float>(DRAWS)), 0.02f);
}

TEST(RandomTest, DirectionsAndRotationsAreUniformOnTheSphere)
{
    RandomGenerator generator(29u);
    constexpr int DRAWS = 40000;
    int pointBand = 0;
    int rotatedBand = 0;
    int rotatedCap = 0;
    for (int i = 0; i < DRAWS; ++i)
    {
        Vector3 p = generator.OnUnitSphere();
        ASSERT_NEAR(glm::length(p), 1.0f, 1e-6f);
        pointBand += std::abs(p.z) < 0.5f ? 1 : 0;

        Engine::Quaternion q = generator.RotationUniform();
        ASSERT_NEAR(glm::length(q), 1.0f, 1e-6f);
        Vector3 forward = q * Vector3(0.0f, 0.0f, 1.0f);
        rotatedBand += std::abs(forward.y) < 0.5f ? 1 : 0;
        rotatedCap += forward.z > 0.5f ? 1 : 0;
    }
    // On a uniform sphere each coordinate is uniform in [-1, 1] (normalised cube samples crowd
    // toward the corners instead).
    EXPECT_NEAR(static_cast<double>(pointBand) / DRAWS, 0.5, 0.01);
    EXPECT_NEAR(static_cast<double>(rotatedBand) / DRAWS, 0.5, 0.01);
    EXPECT_NEAR(static_cast<double>(rotatedCap) / DRAWS, 0.25, 0.01);
}

TEST(RandomTest, SharedGeneratorIsReseedable)
{
    Random::InitState(2024u);
    float first = Random::Value();
    int32_t second = Random::Range(0, 100);
    Random::InitState(2024u);
    EXPECT_EQ(Random::Value(), first);
    EXPECT_EQ(Random::Range(0, 100), second);
    EXPECT_EQ(&Random::Shared(), &Random::Shared());
    EXPECT_EQ(Random::GetState(), Random::Shared().GetState());
}

} // namespace
