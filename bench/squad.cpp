// The squad's own cost: 100 soldiers (copies of the soldier template) following the leader point
// across a 120 m x 120 m stage while the joystick is held and turned round a circle. The frame is
// split by markers between the world's steps into the soldiers' and leader's logic (Update and
// routines), navigation (the crowd step) and the rest (animation, late update with the animation
// player, transforms).
//
// Reported: µs per frame of the logic (goal: <= 300 µs on one core), of navigation and of the
// whole frame, and heap allocations per frame once running (goal: 0).

#include "framework/gameplay/Input/MWVirtualJoystick.h"
#include "game/Flow/GameManager.h"
#include "game/Squad/FlockLeader.h"
#include "game/Squad/Player.h"
#include "platform/assets/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include "AllocationCounter.h"
#include "GameBenchWorld.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

namespace
{
using namespace Engine;
using Clock = std::chrono::steady_clock;

constexpr int SOLDIERS = 100;
constexpr float MAP = 120.0f;
constexpr double DT = 1.0 / 60.0;
constexpr int WARM_UP_FRAMES = 120;

FlockLeader* BuildStage()
{
    Bench::BuildGameWorld(MAP);

    GameObject* soldier = Resources::Load<GameObject>("Prefabs/Units/Soldier");
    for (int i = 0; i < SOLDIERS; ++i)
    {
        const float x = static_cast<float>(i % 10) * 1.2f - 5.4f;
        const float z = static_cast<float>(i / 10) * 1.2f - 5.4f;
        Instantiate(soldier, Vector3(x, 0.0f, z), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    }
    GameObject* leader = GameObject::Create("LeaderPoint");
    leader->AddComponent<MWGameplay::MWVirtualJoystick>();
    return leader->AddComponent<FlockLeader>();
}

void BM_SquadFollowsTheLeader(benchmark::State& state)
{
    FlockLeader* leader = BuildStage();
    World& world = World::Get();
    Bench::StepTimer steps;

    double angle = 0.0;
    auto steer = [&]
    {
        // The finger circles slowly: the squad runs round a loop of about 20 m.
        angle += DT * 0.35;
        leader->ControlChanged(
            Vector2(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))));
    };
    world.RunFrames(2, DT);
    leader->ControlStart();
    for (int i = 0; i < WARM_UP_FRAMES; ++i)
    {
        steer();
        world.RunFrames(1, DT);
    }

    Transform* first = GameManager::Instance()->ActivePlayers().front()->GetTransform();
    const Vector3 firstAt = first->Position();
    double frame = 0.0;
    int64_t frames = 0;
    const uint64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state)
    {
        steer();
        const Clock::time_point start = Clock::now();
        world.RunFrames(1, DT);
        const Clock::time_point end = Clock::now();
        steps.Add();
        frame += std::chrono::duration<double, std::micro>(end - start).count();
        ++frames;
    }
    const uint64_t allocations = Bench::AllocationCount() - allocationsBefore;
    const size_t squad = GameManager::Instance()->ActivePlayers().size();
    state.counters["logic_us"] = steps.LogicMicros();
    state.counters["navigation_us"] = steps.NavigationMicros();
    state.counters["frame_us"] = frame / static_cast<double>(frames);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["squad"] = static_cast<double>(squad);
    // How far one soldier ran while measured: the squad really follows.
    state.counters["soldier_moved_m"] = glm::length(first->Position() - firstAt);
    world.Reset();
}
BENCHMARK(BM_SquadFollowsTheLeader)->Unit(benchmark::kMicrosecond)->Iterations(600);

} // namespace

BENCHMARK_MAIN();
