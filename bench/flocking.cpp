// The cost of a flock: 100 and 1,000 agents on a lattice 3 units apart, following a lead point
// that circles through them. Each frame the lead files the agents' positions in its grid once,
// then every agent works out and sends its velocity. The reference, measured first in the same
// run, is the same frame with the push summed over every pair of agents ("ratio_vs_brute_force").
// Both report ns per agent and heap allocations per frame (zero in steady state). A last
// benchmark runs whole engine frames, where the grid is refreshed by the frame count.
//
// The agents' bodies only record the velocity they are sent, so the agents stay on the lattice
// and every frame of both variants costs the same.

#include "framework/gameplay/Flocking/FlockAgent.h"
#include "framework/gameplay/Flocking/FlockLead.h"
#include "framework/gameplay/Flocking/IFlockLead.h"
#include "framework/gameplay/Flocking/IFlockableAgent.h"
#include "framework/gameplay/Math/MathHelper.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

namespace
{
using Engine::Vector3;
using MWGameplay::FlockAgent;
using MWGameplay::FlockLead;
using Clock = std::chrono::steady_clock;

constexpr float SPACING = 3.0f;
constexpr float FRAME_TIME = 0.02f;
constexpr int WARM_UP_FRAMES = 8;

std::map<int64_t, double> s_bruteForceNs; // by agent count

class CirclingPoint : public Engine::Behaviour, public MWGameplay::IFlockLead
{
public:
    Vector3 GetVelocity() override { return m_velocity; }
    Engine::Transform* GetTransform() override { return Component::GetTransform(); }

    // One frame further round a circle of the given radius, at 4 units per second.
    void Advance(float radius)
    {
        m_angle += 4.0f * FRAME_TIME / radius;
        const Vector3 position(radius * std::cos(m_angle), 0.0f, radius * std::sin(m_angle));
        m_velocity = (position - Component::GetTransform()->Position()) / FRAME_TIME;
        Component::GetTransform()->SetPosition(position);
    }

private:
    Vector3 m_velocity{0.0f};
    float m_angle = 0.0f;
};

class Body : public Engine::Behaviour, public MWGameplay::IFlockableAgent
{
public:
    void SetVelocity(Vector3 velocity) override { m_velocity = velocity; }
    Vector3 GetCurrentVelocity() override { return m_velocity; }

private:
    Vector3 m_velocity{0.0f};
};

// Gives the benchmark the agent's own per-frame step.
class SteppedAgent : public FlockAgent
{
public:
    void Step() { Update(); }
};

struct Flock
{
    FlockLead* lead = nullptr;
    CirclingPoint* point = nullptr;
    std::vector<SteppedAgent*> agents;
    std::vector<Body*> bodies;
    float radius = 1.0f;
};

Flock MakeFlock(int count)
{
    Engine::World::Get().Reset();
    Flock flock;
    flock.lead = Engine::GameObject::Create("Lead")->AddComponent<FlockLead>();
    flock.point = Engine::GameObject::Create("Point")->AddComponent<CirclingPoint>();
    flock.lead->RegisterFlockable(flock.point);
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const float half = 0.5f * SPACING * static_cast<float>(side - 1);
    flock.radius = std::max(1.0f, 0.5f * half);
    for (int i = 0; i < count; ++i)
    {
        Engine::GameObject* object = Engine::GameObject::Create("Agent");
        object->GetTransform()->SetPosition(Vector3(SPACING * static_cast<float>(i % side) - half, 0.0f,
                                                    SPACING * static_cast<float>(i / side) - half));
        auto* agent = object->AddComponent<SteppedAgent>();
        auto* body = object->AddComponent<Body>();
        agent->RegisterFlockableAgent(body);
        agent->SetFlockLead(flock.lead);
        flock.agents.push_back(agent);
        flock.bodies.push_back(body);
    }
    Engine::World::Get().RunFrames(1, FRAME_TIME); // every agent started
    return flock;
}

// The push over every other agent, as the lead's grid must give it.
Vector3 BruteForceRepulsion(const FlockLead& lead, const FlockAgent& from)
{
    const float range = lead.RepulsiveRange();
    const float reach = FlockLead::REPULSION_REACH * range;
    const Vector3 here = from.GetTransform()->Position();
    Vector3 sum{0.0f};
    for (const Engine::Ref<FlockAgent>& entry : lead.Agents())
    {
        const FlockAgent* other = entry.Get();
        if (!other || other == &from)
            continue;
        Vector3 d = other->GetTransform()->Position() - here;
        d.y = 0.0f;
        const float length = Engine::Vec3::Magnitude(d);
        if (Engine::Vec3::SqrMagnitude(d) < reach * reach && length > 0.0f)
            sum -= Engine::Vec3::Normalize(d) * (range / length);
    }
    return sum;
}

// The agent's step with the brute-force push in place of the lead's.
void BruteForceStep(FlockLead& lead, FlockAgent& agent, Body& body)
{
    Vector3 offset = lead.GetLeadTransform()->Position() - agent.GetTransform()->Position();
    offset.y = 0.0f;
    const float k = MWGameplay::MathHelper::KeyInterpolate(
        Engine::Vec3::Magnitude(offset), lead.MinAttractionRange(), lead.MaxAttractionRange(), 0.0f, 1.0f);
    const Vector3 velocity =
        lead.VelocityMatchWeighting() * lead.GetLeadVelocity() +
        lead.AttractionWeighting() * Engine::Vec3::Normalize(offset) * k +
        BruteForceRepulsion(lead, agent) * lead.RepulsionWeighting() * agent.PersonalSpaceWeighting();
    body.SetVelocity(MWGameplay::MathHelper::LimitMagnitude(velocity, lead.MaxVelocity()));
}

// Runs the frames of one benchmark and reports ns per agent and allocations per frame; returns
// the ns per agent.
template <typename Frame> double MeasureFrames(benchmark::State& state, Flock& flock, Frame frame)
{
    for (int f = 0; f < WARM_UP_FRAMES; ++f)
        frame();
    const uint64_t before = Bench::AllocationCount();
    const Clock::time_point start = Clock::now();
    for (auto _ : state)
    {
        frame();
        benchmark::ClobberMemory();
    }
    const double frames = static_cast<double>(state.iterations());
    const double agents = static_cast<double>(flock.agents.size());
    const double ns =
        std::chrono::duration<double, std::nano>(Clock::now() - start).count() / (frames * agents);
    state.counters["allocs_per_frame"] = static_cast<double>(Bench::AllocationCount() - before) / frames;
    state.counters["ns_per_agent"] = ns;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(flock.agents.size()));
    benchmark::DoNotOptimize(flock.bodies.front()->GetCurrentVelocity());
    return ns;
}

// The reference, measured first.
void BM_FlockFrameBruteForce(benchmark::State& state)
{
    Flock flock = MakeFlock(static_cast<int>(state.range(0)));
    s_bruteForceNs[state.range(0)] =
        MeasureFrames(state, flock,
                      [&flock]
                      {
                          flock.point->Advance(flock.radius);
                          for (size_t i = 0; i < flock.agents.size(); ++i)
                              BruteForceStep(*flock.lead, *flock.agents[i], *flock.bodies[i]);
                      });
    Engine::World::Get().Reset();
}
BENCHMARK(BM_FlockFrameBruteForce)->Arg(100)->Arg(1000);

void BM_FlockFrameGrid(benchmark::State& state)
{
    Flock flock = MakeFlock(static_cast<int>(state.range(0)));
    const double ns = MeasureFrames(state, flock,
                                    [&flock]
                                    {
                                        flock.point->Advance(flock.radius);
                                        flock.lead->RefreshPositions();
                                        for (SteppedAgent* agent : flock.agents)
                                            agent->Step();
                                    });
    const auto reference = s_bruteForceNs.find(state.range(0));
    if (reference != s_bruteForceNs.end() && reference->second > 0.0)
        state.counters["ratio_vs_brute_force"] = ns / reference->second;
    Engine::World::Get().Reset();
}
BENCHMARK(BM_FlockFrameGrid)->Arg(100)->Arg(1000);

// Whole engine frames: the agents step through the world's update list, and the lead refreshes
// its grid at the first question of each frame.
void BM_FlockWorldFrame(benchmark::State& state)
{
    Flock flock = MakeFlock(static_cast<int>(state.range(0)));
    MeasureFrames(state, flock,
                  [&flock]
                  {
                      flock.point->Advance(flock.radius);
                      Engine::World::Get().RunFrames(1, FRAME_TIME);
                  });
    Engine::World::Get().Reset();
}
BENCHMARK(BM_FlockWorldFrame)->Arg(100)->Arg(1000);

} // namespace

BENCHMARK_MAIN();
