// The per-frame cost of running timed tweens: 10,000 LerpFloat tweens on the shared routine
// host against the same number of bare routines that only wait for the next frame (the
// scheduler's own cost), and heap allocations per frame in steady state.

#include "framework/gameplay/Tweens/AutoExtensions.h"
#include "framework/gameplay/Tweens/CoroutineUtils.h"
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

constexpr int COUNT = 10000;
constexpr double FRAME = 0.016;
// Long enough that no tween finishes while the benchmark runs.
constexpr float DURATION = 1.0e9f;

void ReportPerFrame(benchmark::State& state, uint64_t allocationsBefore)
{
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(Bench::AllocationCount() - allocationsBefore) / frames);
    state.counters["ns_per_routine"] = benchmark::Counter(
        static_cast<double>(COUNT) * frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * COUNT);
}

// 10,000 running LerpFloat tweens (linear, clamped, scaled time), each writing its own slot.
void BM_LerpFloatTweens(benchmark::State& state)
{
    World::Get().Reset();
    std::vector<float> values(COUNT, 0.0f);
    for (int i = 0; i < COUNT; ++i)
    {
        float* slot = &values[i];
        MWGameplay::AutoExtensions::AutoLerpTo(0.0f, 1.0f, DURATION, [slot](float v) { *slot = v; });
    }
    World::Get().RunFrames(1, FRAME);
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state)
        World::Get().RunFrames(1, FRAME);
    ReportPerFrame(state, before);
    benchmark::DoNotOptimize(values.data());
    if (World::Get().Routines().Count() != static_cast<size_t>(COUNT))
        state.SkipWithError("a tween ended early");
    World::Get().Reset();
}
BENCHMARK(BM_LerpFloatTweens);

// The same tweens with an easing curve (OUT_BACK), which adds the curve's arithmetic.
void BM_LerpFloatTweensEased(benchmark::State& state)
{
    World::Get().Reset();
    std::vector<float> values(COUNT, 0.0f);
    for (int i = 0; i < COUNT; ++i)
    {
        float* slot = &values[i];
        MWGameplay::AutoExtensions::AutoLerpTo(
            0.0f, 1.0f, DURATION, [slot](float v) { *slot = v; }, {}, MWGameplay::MWEase::Type::OUT_BACK);
    }
    World::Get().RunFrames(1, FRAME);
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state)
        World::Get().RunFrames(1, FRAME);
    ReportPerFrame(state, before);
    benchmark::DoNotOptimize(values.data());
    World::Get().Reset();
}
BENCHMARK(BM_LerpFloatTweensEased);

class Host : public Behaviour
{
};

Routine WaitForever()
{
    for (;;)
        co_await NextFrame();
}

// The reference: 10,000 routines that do nothing but wait a frame.
void BM_BareRoutines(benchmark::State& state)
{
    World::Get().Reset();
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    for (int i = 0; i < COUNT; ++i)
        host->StartRoutine(WaitForever());
    World::Get().RunFrames(1, FRAME);
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state)
        World::Get().RunFrames(1, FRAME);
    ReportPerFrame(state, before);
    World::Get().Reset();
}
BENCHMARK(BM_BareRoutines);

} // namespace

BENCHMARK_MAIN();
