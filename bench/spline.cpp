// Evaluating a 100-curve spline evenly along its length: GetPoint with distributed evaluation
// (the curve lengths cached once as running shares and searched by bisection) against the
// reference evaluation written out as a linear walk over the shares, measured in the same run
// ("ratio_vs_walk"). Both evaluate the same parameters; "max_difference" is the largest distance
// between their points (the two must agree) and "ns_per_point" the cost of one point (goal:
// 100 ns or less). Evaluation by curve index is measured too, as the floor.

#include "framework/gameplay/Motion/Spline.h"
#include "platform/core/Vec3.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace
{
using Engine::Vector3;
using MWGameplay::Spline;
using Clock = std::chrono::steady_clock;

constexpr int CURVES = 100;
constexpr int POINTS_PER_PASS = 4096;

// A winding path whose curves differ in length, so the shares are uneven.
std::vector<Vector3> WindingPoints()
{
    std::vector<Vector3> points;
    points.reserve(3 * CURVES + 1);
    for (int i = 0; i <= 3 * CURVES; ++i)
    {
        const float f = static_cast<float>(i);
        const float stretch = 1.0f + 0.5f * std::sin(f * 0.37f);
        points.emplace_back(f * stretch, 2.0f * std::sin(f * 0.21f), std::cos(f * 0.13f) * 3.0f);
    }
    return points;
}

Spline* MakeSpline(bool distributed)
{
    Engine::World::Get().Reset();
    auto* spline = Engine::GameObject::Create("Path")->AddComponent<Spline>();
    spline->SetIsInWorldSpace(true);
    spline->SetPoints(WindingPoints());
    spline->SetDistributedEvaluation(distributed);
    return spline;
}

// The reference evaluation: the first curve whose running share reaches t, found by walking.
Vector3 WalkPoint(const Spline& spline, float t)
{
    const std::vector<float>& d = spline.SegmentDistribution();
    const std::vector<Vector3>& p = spline.Points();
    const int n = static_cast<int>(d.size());
    if (t >= 1.0f)
        return Spline::GetPoint(p[p.size() - 4], p[p.size() - 3], p[p.size() - 2], p[p.size() - 1], 1.0f);
    float before = 0.0f;
    int k = 0;
    for (; k < n - 1; ++k)
    {
        if (before + d[static_cast<size_t>(k)] >= t)
            break;
        before += d[static_cast<size_t>(k)];
    }
    const float share = d[static_cast<size_t>(k)];
    float u = (static_cast<float>(k) + (share > 0.0f ? (t - before) / share : 0.0f)) / static_cast<float>(n);
    u = u < 0.0f ? 0.0f : (u > 1.0f ? 1.0f : u);
    const float scaled = u * static_cast<float>(n);
    int curve = static_cast<int>(scaled);
    curve = curve < n ? curve : n - 1;
    const size_t i = static_cast<size_t>(curve) * 3;
    return Spline::GetPoint(p[i], p[i + 1], p[i + 2], p[i + 3], scaled - static_cast<float>(curve));
}

float ParameterOf(int i)
{
    return static_cast<float>(i) / static_cast<float>(POINTS_PER_PASS - 1);
}

template <class Evaluate> double NanosecondsPerPoint(Evaluate&& evaluate)
{
    const auto start = Clock::now();
    constexpr int PASSES = 50;
    for (int pass = 0; pass < PASSES; ++pass)
    {
        for (int i = 0; i < POINTS_PER_PASS; ++i)
            benchmark::DoNotOptimize(evaluate(ParameterOf(i)));
    }
    const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
    return elapsed.count() / (PASSES * POINTS_PER_PASS);
}

void BM_SplineDistributed(benchmark::State& state)
{
    Spline* spline = MakeSpline(true);
    double maxDifference = 0.0;
    for (int i = 0; i < POINTS_PER_PASS; ++i)
    {
        const float t = ParameterOf(i);
        const double difference = Engine::Vec3::Distance(spline->GetPoint(t), WalkPoint(*spline, t));
        maxDifference = difference > maxDifference ? difference : maxDifference;
    }
    for (auto _ : state)
    {
        for (int i = 0; i < POINTS_PER_PASS; ++i)
            benchmark::DoNotOptimize(spline->GetPoint(ParameterOf(i)));
    }
    const double walk = NanosecondsPerPoint([spline](float t) { return WalkPoint(*spline, t); });
    const double cached = NanosecondsPerPoint([spline](float t) { return spline->GetPoint(t); });
    state.SetItemsProcessed(state.iterations() * POINTS_PER_PASS);
    state.counters["ns_per_point"] = cached;
    state.counters["walk_ns_per_point"] = walk;
    state.counters["ratio_vs_walk"] = cached / walk;
    state.counters["max_difference"] = maxDifference;
    Engine::World::Get().Reset();
}
BENCHMARK(BM_SplineDistributed)->Unit(benchmark::kMicrosecond);

void BM_SplineByCurveIndex(benchmark::State& state)
{
    Spline* spline = MakeSpline(false);
    for (auto _ : state)
    {
        for (int i = 0; i < POINTS_PER_PASS; ++i)
            benchmark::DoNotOptimize(spline->GetPoint(ParameterOf(i)));
    }
    state.SetItemsProcessed(state.iterations() * POINTS_PER_PASS);
    state.counters["ns_per_point"] = NanosecondsPerPoint([spline](float t) { return spline->GetPoint(t); });
    Engine::World::Get().Reset();
}
BENCHMARK(BM_SplineByCurveIndex)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
