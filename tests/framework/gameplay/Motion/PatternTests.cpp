// Pattern sequencing: time carried from one movement to the next, a head start through the
// chain, wrapping and ping-pong order, speed, and the cases that must not spin or crash
// (movements of no length, a huge offset, no movements, a movement or the pattern destroyed).

#include "support/TestWorld.h"

#include "framework/gameplay/Motion/Pattern.h"
#include "framework/gameplay/Motion/PatternMovement.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using MWGameplay::Pattern;
using MWGameplay::PatternMovement;

class PatternTest : public Squad::Testing::TestWorld
{
protected:
    // A pattern over delays of the given durations, built as a scene load builds it.
    Pattern* MakePattern(std::vector<float> durations, bool playOnStart = false)
    {
        Engine::GameObject* go = World().CreateDormantGameObject(World().ActiveScene(), "Patterned");
        for (float d : durations)
            go->AddComponent<PatternMovement>()->SetDuration(d);
        auto* pattern = go->AddComponent<Pattern>();
        pattern->SetPlayOnStart(playOnStart);
        World().FinishConstruction(go);
        return pattern;
    }

    // Steps only the running movement, as one frame of `dt` would.
    void Step(Pattern* pattern, float dt)
    {
        if (PatternMovement* current = pattern->GetMovement(static_cast<size_t>(pattern->Current())))
            current->Step(dt);
    }

    PatternMovement* Current(Pattern* pattern)
    {
        return pattern->GetMovement(static_cast<size_t>(pattern->Current()));
    }
};

TEST_F(PatternTest, LeftOverTimeCarriesIntoTheNextMovement)
{
    Pattern* pattern = MakePattern({1.0f, 1.0f, 1.0f});
    ASSERT_EQ(pattern->MovementCount(), 3u);
    pattern->PlayPattern();
    EXPECT_EQ(pattern->Current(), 0);
    for (int i = 0; i < 4; ++i)
        Step(pattern, 0.3f);
    EXPECT_EQ(pattern->Current(), 1);
    EXPECT_NEAR(Current(pattern)->Timer(), 0.2f, 1e-5f);
    EXPECT_FALSE(pattern->GetMovement(0)->IsActive());
}

TEST_F(PatternTest, OffsetGivesAHeadStartThroughTheChain)
{
    struct Case
    {
        float offset;
        int32_t current;
        float timer;
    };
    for (const Case& c : {Case{2.5f, 2, 0.5f}, Case{0.0f, 0, 0.0f}, Case{-0.25f, 0, 0.75f},
                          Case{3.5f, 0, 0.5f}, Case{3.0e9f, 0, 0.0f}})
    {
        SCOPED_TRACE(c.offset);
        Pattern* pattern = MakePattern({1.0f, 1.0f, 1.0f});
        pattern->SetTimeOffset(c.offset);
        pattern->PlayPattern();
        EXPECT_EQ(pattern->Current(), c.current);
        ASSERT_TRUE(Current(pattern)->IsActive());
        EXPECT_NEAR(Current(pattern)->Timer(), c.timer, 1e-3f);
    }
}

TEST_F(PatternTest, ChainWrapsOrBouncesWithoutEnd)
{
    struct Case
    {
        bool pingpong;
        std::vector<int32_t> order;
    };
    const Case cases[] = {
        {false, {0, 1, 2, 0, 1, 2, 0}},
        {true, {0, 1, 2, 2, 1, 0, 0, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pingpong);
        Pattern* pattern = MakePattern({0.5f, 0.5f, 0.5f});
        pattern->SetPingpong(c.pingpong);
        pattern->PlayPattern();
        std::vector<int32_t> order{pattern->Current()};
        while (order.size() < c.order.size())
        {
            Step(pattern, 0.5f);
            order.push_back(pattern->Current());
        }
        EXPECT_EQ(order, c.order);
    }
}

TEST_F(PatternTest, PingpongPlaysTheReturnLegBackwards)
{
    Pattern* pattern = MakePattern({1.0f, 1.0f});
    pattern->SetPingpong(true);
    pattern->PlayPattern();
    EXPECT_FALSE(Current(pattern)->InternalReversed());
    Step(pattern, 1.0f);
    Step(pattern, 1.0f);
    EXPECT_TRUE(pattern->BackWards());
    EXPECT_EQ(pattern->Current(), 1);
    EXPECT_TRUE(Current(pattern)->InternalReversed());
}

TEST_F(PatternTest, SpeedMultiplierHalvesEveryPass)
{
    Pattern* pattern = MakePattern({1.0f, 1.0f});
    pattern->SetSpeedMultiplier(2.0f);
    pattern->PlayPattern();
    Step(pattern, 0.5f);
    EXPECT_EQ(pattern->Current(), 1);
    Step(pattern, 0.5f);
    EXPECT_EQ(pattern->Current(), 0);
}

TEST_F(PatternTest, PlaysOnStartThroughTheWorld)
{
    Pattern* pattern = MakePattern({1.0f, 1.0f}, true);
    EXPECT_EQ(pattern->Current(), -1);
    Frame(0.25);
    EXPECT_EQ(pattern->Current(), 0);
    EXPECT_NEAR(Current(pattern)->Timer(), 0.25f, 1e-5f);
    pattern->StopPattern();
    EXPECT_FALSE(Current(pattern)->IsActive());
    Frame(0.25);
    EXPECT_EQ(pattern->Current(), 0);
}

TEST_F(PatternTest, DegenerateChainsDoNotSpin)
{
    // Only movements of no length: one ends per update, never a loop within one call.
    Pattern* still = MakePattern({0.0f, 0.0f, 0.0f});
    still->SetTimeOffset(5.0f);
    still->PlayPattern();
    ASSERT_NE(Current(still), nullptr);
    EXPECT_TRUE(Current(still)->IsActive());
    const int32_t first = still->Current();
    Step(still, 0.02f);
    EXPECT_NE(still->Current(), first);

    // A negative offset against a movement of no length.
    Pattern* mixed = MakePattern({0.0f, 1.0f});
    mixed->SetTimeOffset(-2.0f);
    mixed->PlayPattern();
    EXPECT_TRUE(Current(mixed)->IsActive());

    // No movements at all.
    Pattern* empty = MakePattern({});
    empty->PlayPattern();
    empty->StopPattern();
    EXPECT_EQ(empty->MovementCount(), 0u);
}

TEST_F(PatternTest, DestroyedMovementsAreSkipped)
{
    Pattern* pattern = MakePattern({1.0f, 1.0f, 1.0f}, true);
    Frame(0.25);
    ASSERT_EQ(pattern->Current(), 0);
    Engine::DestroyImmediate(pattern->GetMovement(0));
    Engine::DestroyImmediate(pattern->GetMovement(1));
    Frame(0.25);
    EXPECT_EQ(pattern->Current(), 2);
    EXPECT_TRUE(Current(pattern)->IsActive());

    // The pattern goes while its movement runs: the movement finishes without calling back.
    PatternMovement* last = Current(pattern);
    Engine::DestroyImmediate(pattern);
    last->Step(2.0f);
    EXPECT_FALSE(last->IsActive());
}

} // namespace
