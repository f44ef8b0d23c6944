// Loading the next stage while the current one plays: Stage-1 is up and its fight has begun
// (GameStarted sent, the spawners' waves walking in), then the scene handler loads Stage-2 as
// the next scenario, laid after the first. Every frame from the request until the load has
// called back and the navigation mesh covers the new stage is timed: parsing and building the
// scene, placing its root, its colliders entering physics and the navigation tiles it touches.
//
// Reported: the longest frame during the load and the half second after it, in ms (goal:
// <= 8 ms), the load's total time in
// ms from the request to the mesh being ready, the number of frames that took, and the longest
// scene-request and navigation steps of those frames.

#include "framework/gameplay/Events/GameplayEvents.h"
#include "framework/gameplay/Scenes/SceneHandler.h"
#include "platform/core/Vec3.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/scene/World.h"

#include "AllocationCounter.h"
#include "GameBenchWorld.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace
{
using namespace Engine;
using Clock = std::chrono::steady_clock;

constexpr double DT = 1.0 / 60.0;
constexpr int PLAY_FRAMES = 120;
// A load that has not finished by then counts as failed.
constexpr int MAX_LOAD_FRAMES = 600;
// Frames after the load that still count towards the longest frame: the new stage's spawners
// fill their pools a few enemies a frame once they have started.
constexpr int SETTLE_FRAMES = 30;

double Millis(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Markers around the scene-request step (parse, build, wake the scene), the logic (Start and
// Update of the new objects: agents placed on the mesh make it build the tiles the placed stage
// touches) and the navigation step, so that the longest frame can be told apart.
struct StepMarkers
{
    struct First final : FrameSystem
    {
        Clock::time_point scenes, navigation;
        double* logic = nullptr;
        Clock::time_point* inputEnd = nullptr;
        void ProcessSceneRequests() override { scenes = Clock::now(); }
        void StepNavigation() override
        {
            navigation = Clock::now();
            *logic = std::max(*logic, Millis(*inputEnd, navigation));
        }
    };
    struct Last final : FrameSystem
    {
        First* first = nullptr;
        double scenes = 0.0, navigation = 0.0, logic = 0.0;
        Clock::time_point inputEnd;
        void ProcessInput() override { inputEnd = Clock::now(); }
        void ProcessSceneRequests() override
        {
            scenes = std::max(scenes, Millis(first->scenes, Clock::now()));
        }
        void StepNavigation() override
        {
            navigation = std::max(navigation, Millis(first->navigation, Clock::now()));
        }
    };
    First first;
    Last last;

    StepMarkers()
    {
        last.first = &first;
        first.logic = &last.logic;
        first.inputEnd = &last.inputEnd;
        World::Get().AddSystem(&first, -1'000'000);
        World::Get().AddSystem(&last, 1'000'000);
    }
};

void BM_StageLoad(benchmark::State& state)
{
    double longest = 0.0;
    double sceneStep = 0.0;
    double navigationStep = 0.0;
    double logicStep = 0.0;
    double total = 0.0;
    double frames = 0.0;
    int loads = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        Bench::BuildGameWorld(10.0f);
        World& world = World::Get();
        MWGameplay::SceneHandler* handler = MWGameplay::SceneHandler::Instance();
        bool firstUp = false;
        handler->LoadScenario("l0s0", "Stage-1", [&] { firstUp = true; });
        while (!firstUp)
            world.RunFrames(1, DT);
        GameplayEvents::SendGameStartedEvent();
        world.RunFrames(PLAY_FRAMES, DT);
        state.ResumeTiming();

        StepMarkers markers;
        bool loaded = false;
        const Clock::time_point start = Clock::now();
        handler->LoadScenario("l0s1", "Stage-2", [&] { loaded = true; });
        const Vector3 nextStageSquad =
            handler->PositionForNextRoot() + Vector3(0.0f, 0.0f, 12.0f); // where the squad stands
        Vector3 onMesh;
        int frame = 0;
        for (; frame < MAX_LOAD_FRAMES; ++frame)
        {
            const Clock::time_point before = Clock::now();
            world.RunFrames(1, DT);
            longest = std::max(longest, Millis(before, Clock::now()));
            if (loaded && NavigationWorld::Get().SamplePosition(nextStageSquad, 0.5f, 0.5f, onMesh))
                break;
        }
        total += Millis(start, Clock::now());
        for (int settle = 0; frame < MAX_LOAD_FRAMES && settle < SETTLE_FRAMES; ++settle)
        {
            const Clock::time_point before = Clock::now();
            world.RunFrames(1, DT);
            longest = std::max(longest, Millis(before, Clock::now()));
        }
        sceneStep = std::max(sceneStep, markers.last.scenes);
        navigationStep = std::max(navigationStep, markers.last.navigation);
        logicStep = std::max(logicStep, markers.last.logic);
        frames += frame + 1;
        ++loads;

        state.PauseTiming();
        const bool failed = frame == MAX_LOAD_FRAMES;
        if (failed)
            std::fprintf(stderr, "loaded %d, mesh at (%g, %g, %g): %d\n", loaded ? 1 : 0, nextStageSquad.x,
                         nextStageSquad.y, nextStageSquad.z,
                         NavigationWorld::Get().SamplePosition(nextStageSquad, 0.5f, 0.5f, onMesh) ? 1 : 0);
        world.Reset();
        state.ResumeTiming();
        if (failed)
        {
            state.SkipWithError("the next stage did not come up");
            break;
        }
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["load_total_ms"] = total / std::max(loads, 1);
    state.counters["scene_step_ms"] = sceneStep;
    state.counters["navigation_step_ms"] = navigationStep;
    state.counters["logic_step_ms"] = logicStep;
    state.counters["load_frames"] = frames / std::max(loads, 1);
}
BENCHMARK(BM_StageLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
