// Navigation costs: 500 agents (soldier and three enemy sizes) chasing one moving target on a
// 100 m x 100 m map with obstacles, each setting its destination every frame. The engine's frame
// (agent components, the crowd step, transforms written and turned) against the same work
// written straight on Detour over the same mesh, measured interleaved in the same run.
//
// Reported: ms per frame of each (goal: the engine's <= 2 ms on one core), their ratio (goal
// <= 1.2), heap allocations per engine frame, full path searches per frame and unstick nudges,
// and the time to build the map's mesh.

#include "platform/core/Quat.h"
#include "platform/core/RandomGenerator.h"
#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavMeshObstacleBox.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

namespace
{
using namespace Engine;

constexpr int AGENTS = 500;
constexpr float MAP = 100.0f;
constexpr int OBSTACLES = 60;
constexpr double DT = 0.02;
constexpr int WARM_UP_FRAMES = 250;
const std::vector<float> RADII = {0.4f, 0.6f, 0.9f, 1.3f}; // soldiers, small, large, giant enemies

// The target runs round a circle of 30 m at 4 m/s.
Vector3 TargetAt(double time)
{
    const double angle = time * 4.0 / 30.0;
    return Vector3(static_cast<float>(30.0 * std::cos(angle)), 0.0f,
                   static_cast<float>(30.0 * std::sin(angle)));
}

class TargetRunner : public Behaviour
{
protected:
    void Update() override { GetTransform()->SetPosition(TargetAt(Time::ElapsedPrecise())); }
};

class Chaser : public Behaviour
{
public:
    Ref<NavMeshAgent> m_agent;
    Ref<Transform> m_target;

protected:
    void Update() override
    {
        NavMeshAgent* agent = m_agent.Get();
        Transform* target = m_target.Get();
        if (agent && target)
            agent->SetDestination(target->Position());
    }
};

struct AgentSetup
{
    Vector3 position;
    float radius;
};

// The map: a floor, obstacle boxes scattered by a fixed seed, and agents on free ground.
std::vector<AgentSetup> BuildMap()
{
    World::Get().Reset();
    GameObject* stage = GameObject::Create("Map");
    NavMeshBuildSettings settings;
    settings.agentRadii = RADII;
    auto* surface = stage->AddComponent<NavMeshSurface>();
    surface->SetSettings(settings);
    auto* floor = stage->AddComponent<NavMeshGeometry>();
    floor->SetShape(NavMeshShape::PLANE);
    floor->SetSize(Vector3(MAP, 0.0f, MAP));
    RandomGenerator random(1234);
    for (int i = 0; i < OBSTACLES; ++i)
    {
        GameObject* box = GameObject::Create("Obstacle");
        box->GetTransform()->SetParent(stage->GetTransform(), false);
        box->GetTransform()->SetLocalPosition(
            Vector3(random.Range(-45.0f, 45.0f), 1.0f, random.Range(-45.0f, 45.0f)));
        box->GetTransform()->SetLocalEulerAngles(Vector3(0.0f, random.Range(0.0f, 90.0f), 0.0f));
        box->AddComponent<NavMeshObstacleBox>()->SetSize(
            Vector3(random.Range(1.0f, 6.0f), 2.0f, random.Range(1.0f, 6.0f)));
    }
    surface->BuildNavMesh();

    std::vector<AgentSetup> setups;
    while (setups.size() < static_cast<size_t>(AGENTS))
    {
        const int kind = static_cast<int>(setups.size() % 10);
        const float radius = kind < 6 ? RADII[0] : kind < 8 ? RADII[1] : kind < 9 ? RADII[2] : RADII[3];
        Vector3 at(random.Range(-48.0f, 48.0f), 0.0f, random.Range(-48.0f, 48.0f));
        Vector3 hit;
        if (NavMesh::SamplePosition(at, 0.1f, hit, radius))
            setups.push_back(AgentSetup{hit, radius});
    }
    return setups;
}

// The engine's version: agent components driven by behaviours.
struct EngineChase
{
    void Build(const std::vector<AgentSetup>& setups, ObstacleAvoidance quality)
    {
        GameObject* target = GameObject::Create("Target");
        target->AddComponent<TargetRunner>();
        for (const AgentSetup& setup : setups)
        {
            GameObject* object = GameObject::Create("Enemy");
            object->GetTransform()->SetPosition(setup.position);
            auto* agent = object->AddComponent<NavMeshAgent>();
            agent->SetRadius(setup.radius);
            agent->SetAvoidanceQuality(quality);
            auto* chaser = object->AddComponent<Chaser>();
            chaser->m_agent = agent;
            chaser->m_target = target->GetTransform();
            agents.push_back(agent);
        }
    }
    void Frame() { World::Get().RunFrames(1, DT); }

    // Full path searches and unstick nudges of all agents so far.
    std::pair<int64_t, int64_t> Counts() const
    {
        std::pair<int64_t, int64_t> counts{0, 0};
        for (const Ref<NavMeshAgent>& ref : agents)
            if (const NavMeshAgent* agent = ref.Get())
            {
                counts.first += agent->ReplanCount();
                counts.second += agent->UnstickCount();
            }
        return counts;
    }

    std::vector<Ref<NavMeshAgent>> agents;
};

// The same work on Detour alone: one crowd on the same mesh, the same destination rule (nothing
// until the target moved more than 0.25 m; then slide the path's end when it moved less than
// 2 m, wait for a search under way, search otherwise), the same crowd configuration and step
// preparation (agent parameters, avoidance presets, shortcut looks in turn, no avoidance
// sampling for an agent alone), the same projections (the target once a frame for each radius
// class), positions and headings written to plain arrays.
struct DirectChase
{
    dtCrowd* crowd = nullptr;
    dtNavMeshQuery* query = nullptr;
    std::vector<int> ids;
    std::vector<Vector3> requested;
    std::vector<Vector3> positions;
    std::vector<float> headings;
    double time = 0.0;
    uint32_t step = 0;
    struct Projection
    {
        uint32_t frame = ~0u;
        dtPolyRef ref = 0;
        float onMesh[3] = {};
    };
    std::array<Projection, NavClearance::MAX_CLASSES> projections;

    void Build(const std::vector<AgentSetup>& setups, ObstacleAvoidance quality)
    {
        NavigationWorld& world = NavigationWorld::Get();
        const NavClearance& clearance = world.Clearance();
        query = dtAllocNavMeshQuery();
        query->init(world.Tiles().Mesh(), 4096);
        crowd = dtAllocCrowd();
        NavCrowd::Configure(*crowd, world.Tiles().Mesh(), clearance, static_cast<int>(setups.size()));
        for (const AgentSetup& setup : setups)
        {
            NavAgentParams params;
            params.radius = setup.radius;
            params.agentClass = clearance.ClassFor(setup.radius);
            params.avoidance = quality;
            dtCrowdAgentParams p = NavCrowd::ToDetour(params);
            ids.push_back(crowd->addAgent(&setup.position.x, &p));
            requested.push_back(Vector3(1e9f));
            positions.push_back(setup.position);
            headings.push_back(0.0f);
        }
        time = Time::ElapsedPrecise();
    }

    void Frame()
    {
        time += DT;
        const Vector3 target = TargetAt(time);
        const float halfExtents[3] = {2.0f, 4.0f, 2.0f};
        for (size_t i = 0; i < ids.size(); ++i)
        {
            const float moved = glm::distance(target, requested[i]);
            if (moved <= 0.25f)
                continue;
            dtCrowdAgent* agent = crowd->getEditableAgent(ids[i]);
            if (NavCrowd::IsPending(*agent) && moved <= 2.0f)
                continue;
            const int agentClass = agent->params.queryFilterType;
            const dtQueryFilter* filter = crowd->getFilter(agentClass);
            Projection& projection = projections[static_cast<size_t>(agentClass)];
            if (projection.frame != step)
            {
                projection.frame = step;
                projection.ref = 0;
                query->findNearestPoly(&target.x, halfExtents, filter, &projection.ref, projection.onMesh);
            }
            const dtPolyRef ref = projection.ref;
            const float* onMesh = projection.onMesh;
            if (!ref)
                continue;
            const bool slid = agent->targetState == DT_CROWDAGENT_TARGET_VALID && !agent->partial &&
                              dtVdist2D(agent->targetPos, onMesh) <= 2.0f &&
                              agent->corridor.moveTargetPosition(onMesh, query, filter) &&
                              dtVdist2D(agent->corridor.getTarget(), onMesh) <= 0.05f;
            if (slid)
            {
                agent->targetRef = agent->corridor.getLastPoly();
                dtVcopy(agent->targetPos, onMesh);
            }
            else
            {
                crowd->requestMoveTarget(ids[i], ref, onMesh);
            }
            requested[i] = target;
        }
        NavCrowd::PrepareStep(*crowd, step++);
        crowd->update(static_cast<float>(DT), nullptr);
        for (size_t i = 0; i < ids.size(); ++i)
        {
            const dtCrowdAgent* agent = crowd->getAgent(ids[i]);
            positions[i] = Vector3(agent->npos[0], agent->npos[1], agent->npos[2]);
            if (agent->vel[0] * agent->vel[0] + agent->vel[2] * agent->vel[2] > 0.0025f)
            {
                const float wanted = std::atan2(agent->vel[0], agent->vel[2]) * 57.2957795f;
                const float turn = std::remainder(wanted - headings[i], 360.0f);
                const float step = 120.0f * static_cast<float>(DT);
                headings[i] += std::fabs(turn) <= step ? turn : std::copysign(step, turn);
            }
        }
        benchmark::DoNotOptimize(positions.data());
    }

    ~DirectChase()
    {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
    }
};

double Milliseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Both versions, one frame of each per iteration, so noise falls on both alike.
void BM_Chase500(benchmark::State& state)
{
    const auto quality = static_cast<ObstacleAvoidance>(state.range(0));
    const std::vector<AgentSetup> setups = BuildMap();
    EngineChase engine;
    engine.Build(setups, quality);
    DirectChase direct;
    direct.Build(setups, quality);
    for (int i = 0; i < WARM_UP_FRAMES; ++i)
    {
        engine.Frame();
        direct.Frame();
    }
    const auto countsBefore = engine.Counts();
    double engineMs = 0.0;
    double directMs = 0.0;
    uint64_t engineAllocations = 0;
    for (auto _ : state)
    {
        const uint64_t beforeEngine = Bench::AllocationCount();
        auto t0 = std::chrono::steady_clock::now();
        engine.Frame();
        auto t1 = std::chrono::steady_clock::now();
        engineAllocations += Bench::AllocationCount() - beforeEngine;
        direct.Frame();
        auto t2 = std::chrono::steady_clock::now();
        engineMs += Milliseconds(t1 - t0);
        directMs += Milliseconds(t2 - t1);
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    }
    const double frames = static_cast<double>(state.iterations());
    const auto countsAfter = engine.Counts();
    state.counters["searches_per_frame"] =
        static_cast<double>(countsAfter.first - countsBefore.first) / frames;
    state.counters["unsticks"] = static_cast<double>(countsAfter.second - countsBefore.second);
    state.counters["engine_ms_per_frame"] = engineMs / frames;
    state.counters["detour_ms_per_frame"] = directMs / frames;
    state.counters["ratio"] = engineMs / directMs;
    state.counters["engine_allocs_per_frame"] = static_cast<double>(engineAllocations) / frames;
    World::Get().Reset();
}
// By the agents' avoidance quality: LOW, MEDIUM, GOOD (the component's default).
BENCHMARK(BM_Chase500)
    ->ArgName("avoidance")
    ->Arg(static_cast<int>(ObstacleAvoidance::LOW))
    ->Arg(static_cast<int>(ObstacleAvoidance::MEDIUM))
    ->Arg(static_cast<int>(ObstacleAvoidance::GOOD))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(500);

// Building the map's mesh from nothing (16 tiles with 60 obstacles and four radius classes).
void BM_BuildMap(benchmark::State& state)
{
    BuildMap();
    NavMeshSurface* surface = World::Get().Find("Map")->GetComponent<NavMeshSurface>();
    for (auto _ : state)
        surface->BuildNavMesh();
    state.counters["tiles"] = NavigationWorld::Get().TileCount();
    state.counters["polygons"] = NavigationWorld::Get().PolygonCount();
    World::Get().Reset();
}
BENCHMARK(BM_BuildMap)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
