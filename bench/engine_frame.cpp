// The engine's frame costs: Update dispatch against a plain loop of virtual calls over the same
// behaviours, routine resumes, and heap allocations per frame in steady state.

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace
{
using namespace Engine;

class Spinner : public Behaviour
{
public:
    float angle = 0.0f;

protected:
    void Update() override { angle += 0.5f; }
};

constexpr int COUNT = 10000;

std::vector<Spinner*> MakeSpinners()
{
    World::Get().Reset();
    std::vector<Spinner*> spinners;
    spinners.reserve(COUNT);
    for (int i = 0; i < COUNT; ++i)
        spinners.push_back(GameObject::Create("spinner")->AddComponent<Spinner>());
    World::Get().RunFrames(2, 0.016); // everything started
    return spinners;
}

// The reference: the same objects' Update called through a plain loop of virtual calls.
void BM_PlainVirtualLoop(benchmark::State& state)
{
    std::vector<Spinner*> spinners = MakeSpinners();
    std::vector<Behaviour*> behaviours(spinners.begin(), spinners.end());
    for (auto _ : state)
    {
        for (Behaviour* b : behaviours)
            b->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * COUNT);
    World::Get().Reset();
}
BENCHMARK(BM_PlainVirtualLoop);

// A whole engine frame whose only work is the 10,000 updates.
void BM_WorldFrameUpdates(benchmark::State& state)
{
    MakeSpinners();
    uint64_t before = Bench::AllocationCount();
    for (auto _ : state)
        World::Get().RunFrames(1, 0.016);
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * COUNT);
    World::Get().Reset();
}
BENCHMARK(BM_WorldFrameUpdates);

class Host : public Behaviour
{
};

Routine WaitForever()
{
    for (;;)
        co_await NextFrame();
}

// 10,000 routines each waiting one frame; the frame's cost is almost all resumes.
void BM_RoutineResumes(benchmark::State& state)
{
    World::Get().Reset();
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    for (int i = 0; i < COUNT; ++i)
        host->StartRoutine(WaitForever());
    World::Get().RunFrames(1, 0.016);
    uint64_t before = Bench::AllocationCount();
    for (auto _ : state)
        World::Get().RunFrames(1, 0.016);
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
    state.counters["ns_per_routine"] =
        benchmark::Counter(static_cast<double>(COUNT) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * COUNT);
    World::Get().Reset();
}
BENCHMARK(BM_RoutineResumes);

// An empty frame, for the fixed cost of the frame itself.
void BM_EmptyFrame(benchmark::State& state)
{
    World::Get().Reset();
    for (auto _ : state)
        World::Get().RunFrames(1, 0.016);
}
BENCHMARK(BM_EmptyFrame);

} // namespace

BENCHMARK_MAIN();
