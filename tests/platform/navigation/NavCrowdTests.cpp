// Many agents on one mesh: stages laid end to end, agents of several sizes, corridors where two
// agents meet head on, crowds pressing toward one goal, a crowd that outgrows its room, and
// avoidance sampled only by agents with something near to avoid.

#include "NavTestScene.h"

#include "platform/scene/World.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>

using namespace Engine;

namespace
{
class NavCrowdTest : public Squad::Testing::NavTestScene
{
protected:
    // The largest distance any of the agents moved in one frame over `frames` frames.
    float RunTrackingJumps(const std::vector<NavMeshAgent*>& agents, int frames)
    {
        std::vector<Vector3> last;
        for (NavMeshAgent* a : agents)
            last.push_back(PositionOf(a));
        float largest = 0.0f;
        for (int f = 0; f < frames; ++f)
        {
            Frame();
            for (size_t i = 0; i < agents.size(); ++i)
            {
                largest = std::max(largest, GroundDistance(PositionOf(agents[i]), last[i]));
                last[i] = PositionOf(agents[i]);
            }
        }
        return largest;
    }
};

TEST_F(NavCrowdTest, TwoStagesLaidEndToEndAreWalkableAcrossWhereTheyMeet)
{
    struct Case
    {
        const char* what;
        float gap;
        bool across;
    };
    const Case cases[] = {{"touching", 0.0f, true}, {"a 2 m gap", 2.0f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        World().Reset();
        World().SetClock(&m_clock);
        // The first stage spans x in [-10, 10]; the second is laid after it, its start at the first's end.
        MakeStage("Stage-0", Vector3(0.0f), Vector2(20.0f, 8.0f));
        NavMeshAgent* agent = MakeAgent("Soldier", Vector3(-8.0f, 0.0f, 0.0f));
        Frame();
        agent->SetDestination(Vector3(8.0f, 0.0f, 0.0f));
        Frames(20);
        // The next stage comes up while the soldier walks: the soldier walks on undisturbed.
        MakeStage("Stage-1", Vector3(20.0f + c.gap, 0.0f, 0.0f), Vector2(20.0f, 8.0f));
        EXPECT_LT(RunTrackingJumps({agent}, 200), agent->Speed() * 0.02f * 1.2f);

        const Vector3 farEnd(28.0f + c.gap, 0.0f, 0.0f);
        ASSERT_TRUE(agent->SetDestination(farEnd));
        Frames(500);
        EXPECT_EQ(agent->IsPathPartial(), !c.across);
        if (c.across)
            EXPECT_LT(GroundDistance(PositionOf(agent), farEnd), 0.1f);
        else
            EXPECT_NEAR(PositionOf(agent).x, 9.2f, 0.3f); // at the first stage's eroded edge
    }
}

TEST_F(NavCrowdTest, AgentsOfEachRadiusWalkOnlyWhereTheyFitAndKeepTheirRadiusFromWalls)
{
    // A wall across the stage at x = 0 with a 1.6 m gap at z = 0; round its end at z > 6 is the
    // long way. Radii: soldiers and three enemy sizes.
    GameObject* stage = MakeStage("Stage", Vector3(0.0f), Vector2(30.0f, 24.0f), {0.3f, 0.6f, 1.2f});
    const Vector3 lowerCentre(0.0f, 1.0f, -6.4f), lowerSize(1.0f, 2.0f, 11.2f); // z in [-12, -0.8]
    const Vector3 upperCentre(0.0f, 1.0f, 4.2f), upperSize(1.0f, 2.0f, 6.8f);   // z in [0.8, 7.6]
    AddObstacle(stage, lowerCentre, lowerSize);
    AddObstacle(stage, upperCentre, upperSize);

    struct Walker
    {
        float radius;
        int expectedClass;
        bool throughTheGap;
        NavMeshAgent* agent = nullptr;
        Vector3 goal{0.0f};
        float crossedAt = 0.0f; // the largest |z| while at the wall's line
        float closestToWall = 1e9f;
    };
    std::vector<Walker> walkers = {{0.3f, 0, true}, {0.5f, 1, true}, {1.0f, 2, false}, {1.2f, 2, false}};
    for (size_t i = 0; i < walkers.size(); ++i)
    {
        const float z = -6.0f + 4.0f * static_cast<float>(i);
        walkers[i].agent =
            MakeAgent("Walker" + std::to_string(i), Vector3(-10.0f, 0.0f, z), walkers[i].radius);
        walkers[i].goal = Vector3(10.0f, 0.0f, z);
    }
    Frame();
    for (Walker& w : walkers)
    {
        EXPECT_EQ(w.agent->AgentClass(), w.expectedClass) << w.radius;
        ASSERT_TRUE(w.agent->SetDestination(w.goal));
    }
    for (int f = 0; f < 900; ++f)
    {
        Frame();
        for (Walker& w : walkers)
        {
            const Vector3 p = PositionOf(w.agent);
            if (std::abs(p.x) < 1.0f)
                w.crossedAt = std::max(w.crossedAt, std::abs(p.z));
            w.closestToWall = std::min({w.closestToWall, OutsideBox(p, lowerCentre, lowerSize),
                                        OutsideBox(p, upperCentre, upperSize)});
        }
    }
    for (const Walker& w : walkers)
    {
        SCOPED_TRACE(w.radius);
        EXPECT_LT(GroundDistance(PositionOf(w.agent), w.goal), 0.1f);
        if (w.throughTheGap)
            EXPECT_LT(w.crossedAt, 0.8f);
        else
            EXPECT_GT(w.crossedAt, 7.6f);
        EXPECT_GE(w.closestToWall, w.radius - 0.2f);
    }
}

TEST_F(NavCrowdTest, NothingStaysStuckInACorridorForEver)
{
    // Two rooms joined by a corridor one agent wide; two agents meet head on in it.
    GameObject* stage = MakeStage("Stage", Vector3(0.0f), Vector2(30.0f, 12.0f));
    AddObstacle(stage, Vector3(0.0f, 1.0f, -3.4f), Vector3(12.0f, 2.0f, 5.2f)); // z in [-6, -0.8]
    AddObstacle(stage, Vector3(0.0f, 1.0f, 3.4f), Vector3(12.0f, 2.0f, 5.2f));  // z in [0.8, 6]
    NavMeshAgent* east = MakeAgent("East", Vector3(-12.0f, 0.0f, 0.0f));
    NavMeshAgent* west = MakeAgent("West", Vector3(12.0f, 0.0f, 0.0f));
    Frame();
    const Vector3 eastGoal(12.0f, 0.0f, 0.0f), westGoal(-12.0f, 0.0f, 0.0f);
    ASSERT_TRUE(east->SetDestination(eastGoal));
    ASSERT_TRUE(west->SetDestination(westGoal));
    const int frames = RunUntil(
        [&]
        {
            return GroundDistance(PositionOf(east), eastGoal) < 0.2f &&
                   GroundDistance(PositionOf(west), westGoal) < 0.2f;
        },
        1500,
        [&]
        {
            east->SetDestination(eastGoal);
            west->SetDestination(westGoal);
        });
    EXPECT_GT(frames, 0) << "still stuck after 30 s";
    EXPECT_GT(east->UnstickCount() + west->UnstickCount(), 0); // the corridor did jam
}

TEST_F(NavCrowdTest, AgentsQueueingForOneGoalInADeadEndAreNeverNudged)
{
    // A corridor one agent wide, closed at the stage's edge; its end is everyone's goal. All but
    // the first stand still behind one another: waiting, not stuck.
    GameObject* stage = MakeStage("Stage", Vector3(0.0f), Vector2(30.0f, 12.0f));
    AddObstacle(stage, Vector3(7.5f, 1.0f, -3.4f),
                Vector3(15.0f, 2.0f, 5.2f)); // x in [0, 15], z in [-6, -0.8]
    AddObstacle(stage, Vector3(7.5f, 1.0f, 3.4f), Vector3(15.0f, 2.0f, 5.2f)); // z in [0.8, 6]
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 6; ++i)
        agents.push_back(MakeAgent("Queuer" + std::to_string(i), Vector3(-3.0f - 1.5f * i, 0.0f, 2.0f)));
    Frame();
    const Vector3 goal(13.5f, 0.0f, 0.0f);
    for (NavMeshAgent* a : agents)
        ASSERT_TRUE(a->SetDestination(goal));
    const float largestStep = RunTrackingJumps(agents, 1000);
    EXPECT_LT(largestStep, agents[0]->Speed() * 0.02f * 1.5f);
    for (NavMeshAgent* a : agents)
    {
        EXPECT_EQ(a->UnstickCount(), 0) << a->GetGameObject()->Name();
        EXPECT_GT(PositionOf(a).x, 0.0f) << a->GetGameObject()->Name(); // all in the corridor
    }
}

TEST_F(NavCrowdTest, ACrowdChasingOneMovingTargetDoesNotFloodThePathQueue)
{
    // Eighty chasers across a field of pillars: their long searches wait their turn in the
    // crowd's queue, and a target that moves on meanwhile must not start them over and over.
    GameObject* stage = MakeStage("Stage", Vector3(0.0f), Vector2(40.0f, 40.0f));
    for (int x = -3; x <= 3; ++x)
        for (int z = -3; z <= 3; ++z)
            AddObstacle(stage, Vector3(4.0f * x + (z % 2) * 2.0f, 1.0f, 4.0f * z), Vector3(1.0f, 2.0f, 1.0f));
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 80; ++i)
        agents.push_back(
            MakeAgent("Chaser" + std::to_string(i), Vector3(-17.0f + 1.2f * static_cast<float>(i % 10), 0.0f,
                                                            -17.0f + 1.2f * static_cast<float>(i / 10))));
    Frame();
    Vector3 target(12.0f, 0.0f, 15.0f); // runs along the field's far side
    for (int f = 0; f < 300; ++f)
    {
        target.x = 12.0f - 0.1f * static_cast<float>(f); // 5 m/s
        for (NavMeshAgent* a : agents)
            a->SetDestination(target);
        Frame();
    }
    int replans = 0;
    for (NavMeshAgent* a : agents)
        replans += a->ReplanCount();
    EXPECT_LE(replans, 80 * 2);
    // And they do catch up with it once it stands.
    for (int f = 0; f < 300; ++f)
    {
        for (NavMeshAgent* a : agents)
            a->SetDestination(target);
        Frame();
    }
    int near = 0;
    for (NavMeshAgent* a : agents)
        near += GroundDistance(PositionOf(a), target) < 10.0f ? 1 : 0;
    EXPECT_GE(near, 60);
}

TEST_F(NavCrowdTest, FifteenAgentsSentToOnePointGatherRoundItAtAnySpeed)
{
    // A block of 15 agents 54 to 60 m from the point. Standing side by side, 15 agents of radius
    // r fill a disc of about 5r; with the room avoidance keeps between them, all stand within 8r.
    constexpr float RADIUS = 0.5f;
    constexpr float ACCELERATION = 8.0f;
    constexpr float DT = 0.02f;
    const Vector3 point(30.0f, 0.0f, 0.0f);
    for (float speed : {3.5f, 10.0f, 15.0f, 20.0f})
    {
        SCOPED_TRACE(speed);
        World().Reset();
        World().SetClock(&m_clock);
        MakeStage("Stage", Vector3(0.0f), Vector2(80.0f, 20.0f));
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < 15; ++i)
        {
            agents.push_back(MakeAgent("Agent" + std::to_string(i),
                                       Vector3(-30.0f + 1.5f * static_cast<float>(i % 5), 0.0f,
                                               -1.5f + 1.5f * static_cast<float>(i / 5)),
                                       RADIUS));
            agents.back()->SetSpeed(speed);
            agents.back()->SetAcceleration(ACCELERATION);
        }
        Frame();
        for (NavMeshAgent* a : agents)
            ASSERT_TRUE(a->SetDestination(point));
        const auto furthest = [&]
        {
            float d = 0.0f;
            for (const NavMeshAgent* a : agents)
                d = std::max(d, GroundDistance(PositionOf(a), point));
            return d;
        };
        // There by 3 s after the quickest lone run of 60 m, and still there 5 s on.
        const float quickest = 60.0f / speed + speed / ACCELERATION;
        Frames(static_cast<int>((quickest + 3.0f) / DT));
        EXPECT_LT(furthest(), 8.0f * RADIUS) << "not gathered in time";
        float furthestAfter = 0.0f;
        for (int f = 0; f < static_cast<int>(5.0f / DT); ++f)
        {
            Frame();
            furthestAfter = std::max(furthestAfter, furthest());
        }
        EXPECT_LT(furthestAfter, 8.0f * RADIUS) << "did not stay gathered";
    }
}

TEST_F(NavCrowdTest, TheCrowdGrowsPastItsRoomWithoutLosingAnyone)
{
    NavCrowdSettings settings;
    settings.initialCapacity = 4;
    Navigation().SetCrowdSettings(settings);
    MakeStage("Stage", Vector3(0.0f), Vector2(30.0f, 30.0f));
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 4; ++i)
        agents.push_back(MakeAgent("First" + std::to_string(i), Vector3(-10.0f, 0.0f, -6.0f + 4.0f * i)));
    Frame();
    for (NavMeshAgent* a : agents)
        a->SetDestination(Vector3(10.0f, 0.0f, a->GetTransform()->Position().z));
    Frames(30);
    // Four more: the crowd has to grow, with the first four mid-walk.
    for (int i = 0; i < 4; ++i)
        agents.push_back(MakeAgent("Second" + std::to_string(i), Vector3(-10.0f, 0.0f, 8.0f + 1.5f * i)));
    const float largestStep = RunTrackingJumps(agents, 1);
    EXPECT_EQ(Navigation().GetStats().crowdGrowths, 1);
    EXPECT_LT(largestStep, agents[0]->Speed() * 0.02f * 1.5f);
    Frames(400);
    for (int i = 0; i < 4; ++i)
        EXPECT_LT(GroundDistance(PositionOf(agents[i]), agents[i]->Destination()), 0.1f) << i;
    for (NavMeshAgent* a : agents)
        EXPECT_TRUE(a->IsOnNavMesh()) << a->GetGameObject()->Name();
}

TEST_F(NavCrowdTest, EveryAgentLooksForShortcutsInTurnWithEachStepTakingAnEvenShare)
{
    MakeStage("Stage", Vector3(0.0f), Vector2(30.0f, 30.0f));
    for (int i = 0; i < 10; ++i)
        MakeAgent("Agent" + std::to_string(i), Vector3(-12.0f + 2.5f * i, 0.0f, 0.0f));
    Frame();
    dtCrowd& crowd = *Navigation().Crowd().Raw();
    std::vector<int> looks(static_cast<size_t>(crowd.getAgentCount()), 0);
    int fewestInAStep = 1 << 30;
    int mostInAStep = 0;
    int longestWait = 0;
    std::vector<int> sinceLast(looks.size(), 0);
    // 24 steps: a whole number of rounds for any period up to 4, and 6, 8, 12 too.
    for (uint32_t step = 0; step < 24; ++step)
    {
        std::vector<unsigned char> flagsBefore;
        for (int i = 0; i < crowd.getAgentCount(); ++i)
            flagsBefore.push_back(crowd.getAgent(i)->params.updateFlags);
        NavCrowd::StaggerVisibilityOptimisation(crowd, step);
        int inStep = 0;
        for (int i = 0; i < crowd.getAgentCount(); ++i)
        {
            const dtCrowdAgent* agent = crowd.getAgent(i);
            if (!agent->active)
                continue;
            const size_t at = static_cast<size_t>(i);
            if (agent->params.updateFlags & DT_CROWD_OPTIMIZE_VIS)
            {
                ++looks[at];
                ++inStep;
                sinceLast[at] = 0;
            }
            else
            {
                longestWait = std::max(longestWait, ++sinceLast[at]);
            }
            // The rest of the agent's configuration is left as it was.
            constexpr unsigned char OTHERS = static_cast<unsigned char>(~DT_CROWD_OPTIMIZE_VIS);
            EXPECT_EQ(agent->params.updateFlags & OTHERS, flagsBefore[at] & OTHERS) << i;
            EXPECT_TRUE(agent->params.updateFlags & DT_CROWD_OPTIMIZE_TOPO) << i;
        }
        fewestInAStep = std::min(fewestInAStep, inStep);
        mostInAStep = std::max(mostInAStep, inStep);
    }
    int active = 0;
    for (int i = 0; i < crowd.getAgentCount(); ++i)
        if (crowd.getAgent(i)->active)
        {
            ++active;
            EXPECT_EQ(looks[static_cast<size_t>(i)], looks[0]) << i;
        }
    ASSERT_EQ(active, 10);
    EXPECT_GT(looks[0], 0);
    EXPECT_LE(mostInAStep - fewestInAStep, 1);
    EXPECT_LT(longestWait, 8) << "an agent went too long without a look";
}

TEST_F(NavCrowdTest, AgentsSampleAvoidanceOnlyWithAnotherAgentOrAWallInReach)
{
    // Collision range of a 0.5 m agent: 2 m. The box's face is at x = 9.
    GameObject* stage = MakeStage("Stage", Vector3(0.0f), Vector2(30.0f, 30.0f));
    AddObstacle(stage, Vector3(10.0f, 1.0f, -10.0f), Vector3(2.0f, 2.0f, 2.0f));
    NavMeshAgent* alone = MakeAgent("Alone", Vector3(-10.0f, 0.0f, -10.0f));
    NavMeshAgent* byWall = MakeAgent("ByWall", Vector3(8.0f, 0.0f, -10.0f));
    NavMeshAgent* pairA = MakeAgent("PairA", Vector3(0.0f, 0.0f, 8.0f));
    NavMeshAgent* pairB = MakeAgent("PairB", Vector3(1.2f, 0.0f, 8.0f));
    NavMeshAgent* never = MakeAgent("Never", Vector3(0.6f, 0.0f, 9.2f));
    never->SetAvoidanceQuality(ObstacleAvoidance::NONE);
    Frames(2);
    dtCrowd& crowd = *Navigation().Crowd().Raw();
    const auto sampling = [&](const NavMeshAgent* agent)
    {
        NavCrowd::SkipAvoidanceWhenAlone(crowd); // what the next step sees
        for (int i = 0; i < crowd.getAgentCount(); ++i)
            if (const dtCrowdAgent* a = crowd.getAgent(i);
                a->active &&
                GroundDistance(Vector3(a->npos[0], a->npos[1], a->npos[2]), PositionOf(agent)) < 1e-3f)
                return (a->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) != 0;
        ADD_FAILURE() << agent->GetGameObject()->Name() << " is not in the crowd";
        return false;
    };
    EXPECT_FALSE(sampling(alone));
    EXPECT_TRUE(sampling(byWall));
    EXPECT_TRUE(sampling(pairA));
    EXPECT_TRUE(sampling(pairB));
    EXPECT_FALSE(sampling(never));
    // Company comes: the lone agent samples again from the step after it is found.
    ASSERT_TRUE(pairB->Warp(Vector3(-9.0f, 0.0f, -10.0f)));
    Frame();
    EXPECT_TRUE(sampling(alone));
}

TEST_F(NavCrowdTest, TwoAgentsMeetingHeadOnInTheOpenStepAsideAndPass)
{
    // Each starts far out of the other's collision range, alone.
    MakeStage("Stage", Vector3(0.0f), Vector2(30.0f, 10.0f));
    NavMeshAgent* east = MakeAgent("East", Vector3(-10.0f, 0.0f, 0.0f));
    NavMeshAgent* west = MakeAgent("West", Vector3(10.0f, 0.0f, 0.0f));
    Frame();
    const Vector3 eastGoal(10.0f, 0.0f, 0.0f), westGoal(-10.0f, 0.0f, 0.0f);
    ASSERT_TRUE(east->SetDestination(eastGoal));
    ASSERT_TRUE(west->SetDestination(westGoal));
    const int frames = RunUntil(
        [&]
        {
            return GroundDistance(PositionOf(east), eastGoal) < 0.2f &&
                   GroundDistance(PositionOf(west), westGoal) < 0.2f;
        },
        600);
    // 20 m at 3.5 m/s is 286 frames straight; a step aside costs a few more, a shoving match
    // until the unstick rule parts them hundreds.
    EXPECT_GT(frames, 0);
    EXPECT_LT(frames, 360);
    EXPECT_EQ(east->UnstickCount() + west->UnstickCount(), 0);
}

} // namespace
