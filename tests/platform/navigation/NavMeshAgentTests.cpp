// One agent on the mesh: moving to a destination, stopping and holding, re-planning only when it
// must, warping, being placed off the mesh, and leaving and rejoining the crowd with its object.

#include "NavTestScene.h"

#include "platform/core/Quat.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <cmath>

using namespace Engine;

namespace
{
class NavMeshAgentTest : public Squad::Testing::NavTestScene
{
protected:
    // A 30 x 16 m stage with a wall across x = 0 from z = -8 to z = 4; the way round is at z > 4.
    void MakeWalledStage()
    {
        m_stage = MakeStage("Stage", Vector3(0.0f), Vector2(30.0f, 16.0f));
        AddObstacle(m_stage, WALL_CENTRE, WALL_SIZE);
    }

    bool Reached(const NavMeshAgent* agent, const Vector3& point, float within = 0.15f) const
    {
        return GroundDistance(PositionOf(agent), point) <= within;
    }

    static constexpr Vector3 WALL_CENTRE{0.0f, 1.0f, -2.0f};
    static constexpr Vector3 WALL_SIZE{1.0f, 2.0f, 12.0f};
    GameObject* m_stage = nullptr;
};

TEST_F(NavMeshAgentTest, WalksAroundAnObstacleToItsDestinationWithTheRemainingDistanceShrinking)
{
    MakeWalledStage();
    NavMeshAgent* agent = MakeAgent("Walker", Vector3(-8.0f, 0.0f, -4.0f));
    const Vector3 goal(8.0f, 0.0f, -4.0f);
    Frame();
    ASSERT_TRUE(agent->SetDestination(goal));
    Frame();
    ASSERT_TRUE(agent->HasPath());
    // Round the end of the wall, not through it: about 24 m, against 16 m straight.
    float remaining = agent->RemainingDistance();
    EXPECT_GT(remaining, 21.0f);
    float closestToWall = 1e9f;
    float furthestRound = -1e9f;
    int frame = 0;
    const int frames = RunUntil([&] { return Reached(agent, goal, 0.06f); }, 800,
                                [&]
                                {
                                    const Vector3 p = PositionOf(agent);
                                    closestToWall =
                                        std::min(closestToWall, OutsideBox(p, WALL_CENTRE, WALL_SIZE));
                                    furthestRound = std::max(furthestRound, p.z);
                                    if (++frame % 25 == 0)
                                    {
                                        const float now = agent->RemainingDistance();
                                        EXPECT_LT(now, remaining) << "at frame " << frame;
                                        remaining = now;
                                    }
                                });
    ASSERT_GT(frames, 0) << "never arrived";
    EXPECT_GT(furthestRound, 4.0f);
    EXPECT_GE(closestToWall, agent->Radius() - 0.15f);
    EXPECT_NEAR(agent->RemainingDistance(), 0.0f, 0.06f);
    EXPECT_EQ(agent->ReplanCount(), 1);
}

TEST_F(NavMeshAgentTest, ZeroVelocityStopsAndHoldsWithoutCreepingBack)
{
    MakeWalledStage();
    NavMeshAgent* agent = MakeAgent("Walker", Vector3(-8.0f, 0.0f, -4.0f));
    const Vector3 goal(8.0f, 0.0f, -4.0f);
    Frame();
    agent->SetDestination(goal);
    Frames(60);
    ASSERT_GT(glm::length(agent->Velocity()), 1.0f);

    // As an idle soldier does: velocity zero, every frame, with the old destination still set.
    agent->SetVelocity(Vector3(0.0f));
    EXPECT_EQ(agent->Velocity(), Vector3(0.0f));
    const Vector3 held = PositionOf(agent);
    for (int i = 0; i < 150; ++i)
    {
        agent->SetVelocity(Vector3(0.0f));
        Frame();
        ASSERT_LT(GroundDistance(PositionOf(agent), held), 1e-4f) << "crept at frame " << i;
    }
    EXPECT_FALSE(agent->HasPath());

    // A destination sets it going again, even the same one.
    EXPECT_TRUE(agent->SetDestination(goal));
    EXPECT_GT(RunUntil([&] { return Reached(agent, goal); }, 800), 0);
}

TEST_F(NavMeshAgentTest, ADestinationSetEveryFrameSearchesOnlyWhenItMovedFar)
{
    struct Case
    {
        const char* what;
        Vector3 (*target)(int frame);
        int minReplans;
        int maxReplans;
    };
    const Case cases[] = {
        // 1 cm a frame: slid along the surface, never searched again.
        {"creeping", [](int f) { return Vector3(-6.0f + 0.01f * static_cast<float>(f), 0.0f, 5.0f); }, 1, 1},
        // Jitter under the replan distance: nothing to do.
        {"jittering", [](int f) { return Vector3(6.0f + (f % 2 ? 0.1f : -0.1f), 0.0f, 6.0f); }, 1, 1},
        // 10 m jumps every 80 frames: one search each.
        {"jumping", [](int f) { return Vector3((f / 80) % 2 ? 6.0f : -6.0f, 0.0f, 6.0f); }, 4, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        World().Reset();
        World().SetClock(&m_clock);
        MakeWalledStage();
        NavMeshAgent* agent = MakeAgent("Chaser", Vector3(-8.0f, 0.0f, -6.0f));
        for (int f = 0; f < 300; ++f)
        {
            agent->SetDestination(c.target(f));
            Frame();
        }
        EXPECT_GE(agent->ReplanCount(), c.minReplans);
        EXPECT_LE(agent->ReplanCount(), c.maxReplans);
        Frames(200, 0.02);
        EXPECT_LT(GroundDistance(PositionOf(agent), agent->Destination()), 0.2f);
        EXPECT_LT(GroundDistance(agent->Destination(), c.target(299)), 0.3f);
    }
}

TEST_F(NavMeshAgentTest, WarpProjectsOntoTheMeshOrRefusesNamingTheAgent)
{
    MakeWalledStage();
    NavMeshAgent* agent = MakeAgent("Walker", Vector3(-8.0f, 0.0f, -4.0f));
    Frame();
    struct Case
    {
        const char* what;
        Vector3 to;
        bool lands;
    };
    const Case cases[] = {
        {"above the floor", Vector3(5.0f, 1.5f, 2.0f), true},
        {"inside the wall", Vector3(0.0f, 0.0f, -2.0f), true},
        {"far off", Vector3(60.0f, 0.0f, 0.0f), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_log.Clear();
        agent->SetDestination(Vector3(-8.0f, 0.0f, 6.0f));
        const Vector3 before = PositionOf(agent);
        EXPECT_EQ(agent->Warp(c.to), c.lands);
        const Vector3 after = PositionOf(agent);
        if (c.lands)
        {
            EXPECT_NEAR(after.y, 0.0f, 0.05f);
            EXPECT_LT(GroundDistance(after, c.to), 1.5f);
            EXPECT_GE(OutsideBox(after, WALL_CENTRE, WALL_SIZE), agent->Radius() - 0.15f);
            EXPECT_TRUE(agent->IsOnNavMesh());
            EXPECT_FALSE(agent->HasPath()); // a warp drops the path
            Frames(5);
            EXPECT_LT(GroundDistance(PositionOf(agent), after), 0.05f);
        }
        else
        {
            EXPECT_EQ(after, before);
            EXPECT_TRUE(m_log.Contains(LogSeverity::WARNING,
                                       "NavMeshAgent on 'Walker': Warp found no navigation mesh"));
        }
    }
}

TEST_F(NavMeshAgentTest, AnAgentPlacedOffTheMeshWarnsOnceAndJoinsWhenWarpedOn)
{
    MakeStage("Stage", Vector3(0.0f), Vector2(10.0f, 10.0f));
    NavMeshAgent* lost = MakeAgent("Lost", Vector3(0.0f, 0.0f, 80.0f));
    Frames(20);
    EXPECT_EQ(m_log.Count(LogSeverity::WARNING), 1u);
    EXPECT_TRUE(
        m_log.Contains(LogSeverity::WARNING, "NavMeshAgent on 'Lost': placed off the navigation mesh"));
    EXPECT_FALSE(lost->IsOnNavMesh());
    EXPECT_FALSE(lost->SetDestination(Vector3(0.0f)));
    EXPECT_EQ(PositionOf(lost), Vector3(0.0f, 0.0f, 80.0f));

    ASSERT_TRUE(lost->Warp(Vector3(1.0f, 0.0f, 1.0f)));
    EXPECT_TRUE(lost->IsOnNavMesh());
    EXPECT_TRUE(lost->SetDestination(Vector3(-2.0f, 0.0f, -2.0f)));
    EXPECT_GT(RunUntil([&] { return Reached(lost, Vector3(-2.0f, 0.0f, -2.0f)); }, 300), 0);
    EXPECT_EQ(m_log.Count(LogSeverity::WARNING), 1u);
}

TEST_F(NavMeshAgentTest, AnAgentMadeBeforeItsStageInTheSameFrameIsPlacedWithoutAWarning)
{
    // Soldiers spawned by code as a stage comes up, and a stage that arrives under an agent later.
    NavMeshAgent* early = MakeAgent("Early", Vector3(1.0f, 0.3f, 1.0f));
    EXPECT_TRUE(early->SetDestination(Vector3(3.0f, 0.0f, 3.0f)) == false); // kept until it is placed
    MakeStage("Stage", Vector3(0.0f), Vector2(10.0f, 10.0f));
    Frame();
    EXPECT_TRUE(early->IsOnNavMesh());
    EXPECT_NEAR(PositionOf(early).y, 0.0f, 0.05f);
    EXPECT_GT(RunUntil([&] { return Reached(early, Vector3(3.0f, 0.0f, 3.0f)); }, 200), 0);

    NavMeshAgent* waiting = MakeAgent("Waiting", Vector3(40.0f, 0.0f, 0.0f));
    Frames(3);
    ASSERT_EQ(m_log.Count(LogSeverity::WARNING), 1u);
    MakeStage("Later", Vector3(40.0f, 0.0f, 0.0f), Vector2(10.0f, 10.0f));
    Frame();
    EXPECT_TRUE(waiting->IsOnNavMesh());
    EXPECT_EQ(m_log.Count(LogSeverity::WARNING), 1u);
}

TEST_F(NavMeshAgentTest, SwitchedOffItLeavesTheCrowdAtOnceAndRejoinsWhereItsTransformIs)
{
    struct Case
    {
        const char* what;
        void (*set)(NavMeshAgent*, bool);
    };
    const Case cases[] = {
        {"object", [](NavMeshAgent* a, bool on) { a->GetGameObject()->SetActive(on); }},
        {"component", [](NavMeshAgent* a, bool on) { a->SetEnabled(on); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        World().Reset();
        World().SetClock(&m_clock);
        MakeWalledStage();
        NavMeshAgent* jumper = MakeAgent("Jumper", Vector3(-8.0f, 0.0f, -4.0f));
        Frame();
        jumper->SetDestination(Vector3(-8.0f, 0.0f, 6.0f));
        Frames(20);

        c.set(jumper, false);
        EXPECT_FALSE(jumper->IsOnNavMesh());
        // A jump tween owns the transform now, up in the air and over the wall.
        for (int i = 0; i <= 20; ++i)
        {
            const float t = static_cast<float>(i) / 20.0f;
            const Vector3 p(-4.0f + 8.0f * t, 4.0f * t * (1.0f - t) + 0.5f * t, 0.0f);
            jumper->GetTransform()->SetPosition(p);
            Frame();
            ASSERT_EQ(PositionOf(jumper), p);
        }
        c.set(jumper, true);
        Frame();
        EXPECT_TRUE(jumper->IsOnNavMesh());
        EXPECT_NEAR(PositionOf(jumper).x, 4.0f, 0.05f);
        EXPECT_NEAR(PositionOf(jumper).y, 0.0f, 0.05f); // put down on the mesh
        EXPECT_FALSE(jumper->HasPath());
        EXPECT_TRUE(jumper->SetDestination(Vector3(8.0f, 0.0f, 0.0f)));
        EXPECT_GT(RunUntil([&] { return Reached(jumper, Vector3(8.0f, 0.0f, 0.0f)); }, 300), 0);
    }
}

TEST_F(NavMeshAgentTest, MovingItsTransformByHandPutsTheAgentThereAndKeepsItsDestination)
{
    MakeWalledStage();
    NavMeshAgent* agent = MakeAgent("Spawned", Vector3(-8.0f, 0.0f, -4.0f));
    const Vector3 goal(8.0f, 0.0f, -4.0f);
    Frame();
    agent->SetDestination(goal);
    Frames(10);
    agent->GetTransform()->SetPosition(Vector3(6.0f, 0.0f, 4.0f)); // a spawner placing it
    Frame();
    EXPECT_LT(GroundDistance(PositionOf(agent), Vector3(6.0f, 0.0f, 4.0f)), 0.2f);
    EXPECT_GT(RunUntil([&] { return Reached(agent, goal); }, 300), 0);
    EXPECT_LT(m_clock.Now(), 8.0); // from beside the goal, not from the start round the wall
}

TEST_F(NavMeshAgentTest, ItStopsAtItsStoppingDistanceAndTheStoppedFlagPausesThePath)
{
    for (float stopping : {0.0f, 2.0f})
    {
        SCOPED_TRACE(stopping);
        World().Reset();
        World().SetClock(&m_clock);
        MakeWalledStage();
        NavMeshAgent* agent = MakeAgent("Walker", Vector3(-8.0f, 0.0f, 6.0f));
        agent->SetStoppingDistance(stopping);
        const Vector3 goal(8.0f, 0.0f, 6.0f);
        Frame();
        agent->SetDestination(goal);
        Frames(50);

        agent->SetIsStopped(true);
        EXPECT_EQ(agent->Velocity(), Vector3(0.0f));
        const Vector3 paused = PositionOf(agent);
        Frames(50);
        EXPECT_LT(GroundDistance(PositionOf(agent), paused), 1e-4f);
        EXPECT_TRUE(agent->HasPath());
        EXPECT_NEAR(agent->RemainingDistance(), GroundDistance(paused, goal), 0.1f);

        agent->SetIsStopped(false);
        Frames(300);
        EXPECT_NEAR(GroundDistance(PositionOf(agent), goal), std::max(stopping, 0.05f), 0.1f);
        EXPECT_EQ(agent->Velocity(), Vector3(0.0f));
        EXPECT_TRUE(agent->HasPath());
        // Still there: arrival holds.
        const Vector3 arrived = PositionOf(agent);
        Frames(50);
        EXPECT_LT(GroundDistance(PositionOf(agent), arrived), 1e-4f);
    }
}

TEST_F(NavMeshAgentTest, ItTurnsTowardItsVelocityAtItsAngularSpeedOnly)
{
    MakeStage("Stage", Vector3(0.0f), Vector2(20.0f, 20.0f));
    NavMeshAgent* agent = MakeAgent("Turner", Vector3(0.0f, 0.0f, -8.0f));
    agent->GetTransform()->SetRotation(Quat::Euler(0.0f, 180.0f, 0.0f)); // facing -Z
    agent->SetAngularSpeed(90.0f);
    Frame();
    agent->SetDestination(Vector3(0.0f, 0.0f, 8.0f));
    Quaternion last = agent->GetTransform()->Rotation();
    for (int i = 0; i < 150; ++i)
    {
        Frame();
        const Quaternion now = agent->GetTransform()->Rotation();
        ASSERT_LE(Quat::Angle(last, now), 90.0f * 0.02f + 0.01f) << "frame " << i;
        last = now;
    }
    EXPECT_LT(Quat::Angle(last, Quat::IDENTITY), 2.0f);

    agent->SetUpdateRotation(false);
    agent->SetDestination(Vector3(8.0f, 0.0f, 0.0f));
    Frames(50);
    EXPECT_EQ(agent->GetTransform()->Rotation(), last);
}

TEST_F(NavMeshAgentTest, ADestinationOffTheMeshGoesToTheNearestPointOnIt)
{
    MakeWalledStage();
    struct Case
    {
        const char* what;
        Vector3 point;
        Vector3 expected; // or its mirror across x = 0: the nearest point may be on either side
    };
    const Case cases[] = {
        {"inside the wall", Vector3(0.0f, 0.0f, -2.0f), Vector3(-1.1f, 0.0f, -2.0f)},
        {"beyond the edge", Vector3(-8.0f, 0.0f, 14.0f), Vector3(-8.0f, 0.0f, 7.25f)},
        {"far beyond the edge", Vector3(-8.0f, 0.0f, 45.0f), Vector3(-8.0f, 0.0f, 7.25f)},
        {"high above the floor", Vector3(5.0f, 30.0f, 2.0f), Vector3(5.0f, 0.0f, 2.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        NavMeshAgent* agent = MakeAgent("Walker", Vector3(-8.0f, 0.0f, -4.0f));
        Frame();
        ASSERT_TRUE(agent->SetDestination(c.point));
        const Vector3 mirror(-c.expected.x, c.expected.y, c.expected.z);
        EXPECT_LT(std::min(GroundDistance(agent->Destination(), c.expected),
                           GroundDistance(agent->Destination(), mirror)),
                  0.35f);
        EXPECT_GT(RunUntil([&] { return Reached(agent, agent->Destination()); }, 500), 0);
        DestroyImmediate(agent->GetGameObject());
    }
}

TEST_F(NavMeshAgentTest, ADestinationOnAnIslandItCannotReachEndsAtTheNearestPointItCanReach)
{
    // A 100 x 40 m stage divided by walls, and small islands some way off its far edge. The
    // stage's walkable edge is at z = 19.2 (eroded 0.8 m for a 0.5 m radius).
    GameObject* stage = MakeStage("Stage", Vector3(0.0f), Vector2(100.0f, 40.0f));
    for (int i = -4; i <= 4; ++i)
        AddObstacle(stage, Vector3(10.0f * static_cast<float>(i), 1.0f, 3.0f * static_cast<float>(i % 2)),
                    Vector3(1.0f, 2.0f, 20.0f));
    struct Case
    {
        Vector3 island;
        Vector3 nearest;
    };
    const Case cases[] = {
        {Vector3(15.0f, 0.0f, 45.0f), Vector3(15.0f, 0.0f, 19.2f)},
        {Vector3(0.0f, 0.0f, 60.0f), Vector3(0.0f, 0.0f, 19.2f)},
        {Vector3(-30.0f, 0.0f, 45.0f), Vector3(-30.0f, 0.0f, 19.2f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.island.x);
        GameObject* island = MakeStage("Island", c.island, Vector2(6.0f, 6.0f));
        NavMeshAgent* agent = MakeAgent("Walker", Vector3(45.0f, 0.0f, -15.0f));
        Frame();
        ASSERT_TRUE(agent->SetDestination(c.island));
        EXPECT_LT(GroundDistance(agent->Destination(), c.nearest), 0.3f);
        Frames(2000);
        EXPECT_LT(GroundDistance(PositionOf(agent), c.nearest), 0.3f);
        EXPECT_TRUE(agent->IsPathPartial());
        DestroyImmediate(agent->GetGameObject());
        DestroyImmediate(island);
    }
}

TEST_F(NavMeshAgentTest, WhereOnlyANarrowerAgentFitsThroughAWiderOneGoesAsNearAsItCan)
{
    // A wall across the stage at x = 0 with a 1.6 m gap at z = 0: a 0.5 m agent fits through,
    // a 1.2 m one does not, and there is no way round. The wide agent's nearest point to the
    // goal is on the wall's line at z = 0, its radius (and a cell) short of the wall.
    GameObject* stage = MakeStage("Stage", Vector3(0.0f), Vector2(30.0f, 16.0f), {0.5f, 1.2f});
    AddObstacle(stage, Vector3(0.0f, 1.0f, -4.4f), Vector3(1.0f, 2.0f, 7.2f)); // z in [-8, -0.8]
    AddObstacle(stage, Vector3(0.0f, 1.0f, 4.4f), Vector3(1.0f, 2.0f, 7.2f));  // z in [0.8, 8]
    NavMeshAgent* narrow = MakeAgent("Narrow", Vector3(-10.0f, 0.0f, 3.0f), 0.5f);
    NavMeshAgent* wide = MakeAgent("Wide", Vector3(-10.0f, 0.0f, -3.0f), 1.2f);
    Frame();
    const Vector3 goal(10.0f, 0.0f, 0.0f);
    ASSERT_TRUE(narrow->SetDestination(goal));
    ASSERT_TRUE(wide->SetDestination(goal));
    Frames(600);
    EXPECT_LT(GroundDistance(PositionOf(narrow), goal), 0.1f);
    EXPECT_FALSE(narrow->IsPathPartial());
    EXPECT_TRUE(wide->IsPathPartial());
    EXPECT_LT(GroundDistance(wide->Destination(), Vector3(-1.5f, 0.0f, 0.0f)), 0.25f);
    EXPECT_LT(GroundDistance(PositionOf(wide), wide->Destination()), 0.1f);
}

TEST_F(NavMeshAgentTest, AFastAgentBrakesInTimeAndStopsOnItsGoal)
{
    // A 70 x 30 m stage with a block in the middle; the agent starts at x = -30. Goal A is
    // behind the block (a bend either side of it), goal B off to one side (one bend).
    GameObject* stage = MakeStage("Stage", Vector3(0.0f), Vector2(70.0f, 30.0f));
    AddObstacle(stage, Vector3(0.0f, 1.0f, 0.0f), Vector3(2.0f, 2.0f, 10.0f));
    const Vector3 start(-30.0f, 0.0f, 0.0f), goalA(30.0f, 0.0f, 0.0f), goalB(20.0f, 0.0f, 10.0f);
    struct Case
    {
        float speed;
        float acceleration;
        float stopping;
        Vector3 goal;
    };
    const Case cases[] = {
        {3.5f, 8.0f, 0.0f, goalA},  {10.0f, 8.0f, 0.0f, goalA}, {15.0f, 8.0f, 0.0f, goalA},
        {20.0f, 8.0f, 0.0f, goalA}, {15.0f, 8.0f, 0.0f, goalB}, {20.0f, 8.0f, 0.0f, goalB},
        {20.0f, 8.0f, 2.0f, goalA}, {12.0f, 2.0f, 0.0f, goalA}, {20.0f, 30.0f, 0.0f, goalB},
    };
    constexpr float DT = 0.02f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", acceleration " << c.acceleration
                                        << ", stopping distance " << c.stopping << ", goal x " << c.goal.x);
        NavMeshAgent* agent = MakeAgent("Runner", start);
        agent->SetSpeed(c.speed);
        agent->SetAcceleration(c.acceleration);
        agent->SetStoppingDistance(c.stopping);
        Frame();
        ASSERT_TRUE(agent->SetDestination(c.goal));
        Frame();
        ASSERT_TRUE(agent->HasPath());
        // The quickest run its speed and acceleration allow: speeding up, cruising, slowing down.
        const float run = agent->RemainingDistance() - c.stopping;
        const float quickest = run >= c.speed * c.speed / c.acceleration
                                   ? run / c.speed + c.speed / c.acceleration
                                   : 2.0f * std::sqrt(run / c.acceleration);
        const int allowedFrames = static_cast<int>((quickest + 3.0f) / DT);

        bool near = false;          // has come within a metre of where it stops
        float furthestAfter = 0.0f; // ... and the furthest it went from the goal after that
        float largestSlowing = 0.0f;
        float lastSpeed = 0.0f;
        int settledAt = -1;
        for (int f = 0; f < allowedFrames && settledAt < 0; ++f)
        {
            Frame();
            const float distance = GroundDistance(PositionOf(agent), c.goal);
            const float speed = glm::length(agent->Velocity());
            if (speed > 0.0f) // the last step to a standstill on arrival aside
                largestSlowing = std::max(largestSlowing, lastSpeed - speed);
            lastSpeed = speed;
            near = near || distance < c.stopping + 1.0f;
            if (near)
                furthestAfter = std::max(furthestAfter, distance);
            if (speed < 0.05f && distance < c.stopping + 0.5f)
                settledAt = f;
        }
        EXPECT_GE(settledAt, 0) << "not standing at its goal " << quickest + 3.0f << " s after it set off";
        EXPECT_LT(furthestAfter, c.stopping + 1.0f) << "overshot";
        EXPECT_LE(largestSlowing, c.acceleration * DT * 1.01f) << "slowed faster than its acceleration";
        const Vector3 stood = PositionOf(agent);
        Frames(50);
        EXPECT_LT(GroundDistance(PositionOf(agent), stood), 1e-3f) << "did not stay";
        DestroyImmediate(agent->GetGameObject());
    }
}

TEST_F(NavMeshAgentTest, ADestinationIsProjectedOntoTheMeshAsItIsWhenAsked)
{
    // One point asked about twice, by two agents, with the stage moved in between: the second
    // answer is the edge of the stage where it is now (z = 3, eroded 0.8 m for a 0.5 m radius).
    GameObject* stage = MakeStage("Stage", Vector3(0.0f), Vector2(30.0f, 16.0f));
    NavMeshAgent* first = MakeAgent("First", Vector3(-8.0f, 0.0f, 0.0f));
    NavMeshAgent* second = MakeAgent("Second", Vector3(8.0f, 0.0f, 0.0f));
    Frame();
    const Vector3 point(0.0f, 0.0f, 7.0f);
    ASSERT_TRUE(first->SetDestination(point));
    EXPECT_LT(GroundDistance(first->Destination(), point), 0.05f);
    stage->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, -5.0f));
    Frame();
    ASSERT_TRUE(second->SetDestination(point));
    EXPECT_NEAR(second->Destination().z, 2.2f, 0.3f);
}

TEST_F(NavMeshAgentTest, AnInstantiatedCopyKeepsItsAuthoredSettingsAndJoins)
{
    MakeStage("Stage", Vector3(0.0f), Vector2(10.0f, 10.0f));
    GameObject* original = GameObject::CreateIn(World::TemplateScene(), "Enemy");
    auto* authored = original->AddComponent<NavMeshAgent>();
    authored->SetSpeed(7.0f);
    authored->SetRadius(0.4f);
    authored->SetStoppingDistance(1.5f);
    authored->SetAvoidanceQuality(ObstacleAvoidance::LOW);

    GameObject* copy = Instantiate(original, Vector3(2.0f, 0.0f, 2.0f), Quat::IDENTITY);
    auto* agent = copy->GetComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->Speed(), 7.0f);
    EXPECT_EQ(agent->Radius(), 0.4f);
    EXPECT_EQ(agent->StoppingDistance(), 1.5f);
    EXPECT_EQ(agent->AvoidanceQuality(), ObstacleAvoidance::LOW);
    EXPECT_TRUE(agent->IsOnNavMesh());
}

} // namespace
