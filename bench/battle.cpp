// A stage at full size: 100 soldiers, 500 enemies and 2,000 live bullets (and 2x and 4x each).
// The soldiers stand in the middle, their weapons searching for the nearest enemy in range; the
// enemies, ringed 25 to 70 m out, search for the nearest soldier and walk in; bullets fly until
// their life ends and are topped up from the pool every frame. Markers between the world's steps
// time the game logic (every behaviour's Update and the routines: state machines, targeting,
// registries, bullets' lives) apart from physics and navigation, which are reported alone.
//
// BM_Battle reports per frame: the game logic in µs (goal at 1x: <= 1,000 µs on one core, near
// linear at 2x and 4x), physics and navigation in µs, heap allocations once the pools are warm
// (goal: 0).
//
// BM_HeaviestStage is the heaviest stage a player meets, 100 soldiers, 300 enemies and 1,000
// live bullets (and 2x and 4x), timed as a whole frame: logic, physics, navigation and the rest
// of the world's steps (goal at 1x: <= 4 ms on one core), with the same split, and the whole
// frame per 1x of load to show how it grows.

#include "game/Enemies/Enemy.h"
#include "game/Flow/GameManager.h"
#include "game/Pools/PoolManager.h"
#include "game/Squad/Player.h"
#include "game/Weapons/Bullet.h"
#include "platform/assets/Resources.h"
#include "platform/core/RandomGenerator.h"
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

constexpr double DT = 1.0 / 60.0;
// Long enough for the first enemies to come into range, so that every pool and routine frame
// the fight needs exists before the measured frames.
constexpr int WARM_UP_FRAMES = 420;
constexpr float MAP = 160.0f;

struct Battle
{
    int soldiers = 0;
    int enemies = 0;
    int bullets = 0;
    RandomGenerator random{42};

    void Build()
    {
        Bench::BuildGameWorld(MAP);
        Instantiate(Resources::Load<GameObject>("Prefabs/Pools/PoolManager"));

        GameObject* soldier = Resources::Load<GameObject>("Prefabs/Units/Soldier");
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(soldiers))));
        for (int i = 0; i < soldiers; ++i)
        {
            const float x = static_cast<float>(i % side - side / 2) * 1.2f;
            const float z = static_cast<float>(i / side - side / 2) * 1.2f;
            Instantiate(soldier, Vector3(x, 0.0f, z), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        }
        World::Get().RunFrames(2, DT);
        PoolManager* pools = PoolManager::Instance();
        // As the spawners do: the enemies, their ragdolls and death effects made before the fight.
        pools->PrewarmFight(GameEnums::EnemyType::SMALL, enemies * 7 / 10);
        pools->PrewarmFight(GameEnums::EnemyType::LARGE, enemies * 2 / 10);
        pools->PrewarmFight(GameEnums::EnemyType::GIANT, enemies / 10);
        for (int i = 0; i < enemies; ++i)
        {
            const auto type = static_cast<GameEnums::EnemyType>(i % 10 < 7 ? 0 : i % 10 < 9 ? 1 : 2);
            Enemy* enemy = pools->GetEnemyFromPool(type);
            const float angle = random.Range(0.0f, 6.2831853f);
            const float distance = random.Range(25.0f, 70.0f);
            enemy->GetTransform()->SetPosition(
                Vector3(distance * std::cos(angle), 0.0f, distance * std::sin(angle)));
            enemy->OnSpawned();
        }
    }

    // The soldiers' own shots come on top of the ones kept in flight.
    void PrewarmBullets() { PoolManager::Instance()->BulletPool().Prewarm(bullets + 4 * soldiers); }

    // Keeps `bullets` shots in flight, high above the units so that they hit nothing.
    void TopUpBullets()
    {
        MWGameplay::Pool<Bullet>& pool = PoolManager::Instance()->BulletPool();
        int live = static_cast<int>(pool.CreatedCount() - pool.IdleCount());
        for (; live < bullets; ++live)
        {
            Bullet* bullet = pool.GetElement();
            bullet->GetTransform()->SetPosition(
                Vector3(random.Range(-20.0f, 20.0f), 12.0f, random.Range(-20.0f, 20.0f)));
            const float angle = random.Range(0.0f, 6.2831853f);
            bullet->SetDirectionVelocity(Vector3(std::cos(angle), 0.0f, std::sin(angle)), 20.0f, 1);
        }
    }
};

struct FightSize
{
    int soldiers = 0;
    int enemies = 0;
    int bullets = 0;
};

void RunFight(benchmark::State& state, FightSize base)
{
    const int scale = static_cast<int>(state.range(0));
    Battle battle;
    battle.soldiers = base.soldiers * scale;
    battle.enemies = base.enemies * scale;
    battle.bullets = base.bullets * scale;
    battle.Build();
    battle.PrewarmBullets();

    World& world = World::Get();
    Bench::StepTimer steps;
    for (int i = 0; i < WARM_UP_FRAMES; ++i)
    {
        battle.TopUpBullets();
        world.RunFrames(1, DT);
    }

    int64_t frames = 0;
    uint64_t allocations = 0;
    double frameMicros = 0.0;
    for (auto _ : state)
    {
        battle.TopUpBullets(); // the top-up's own takes are not counted below
        const uint64_t before = Bench::AllocationCount();
        const auto frameStart = std::chrono::steady_clock::now();
        world.RunFrames(1, DT);
        frameMicros +=
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - frameStart).count();
        allocations += Bench::AllocationCount() - before;
        steps.Add();
        ++frames;
    }
    GameManager* manager = GameManager::Instance();
    const double perFrame = frameMicros / static_cast<double>(frames);
    state.counters["frame_us"] = perFrame;
    state.counters["frame_us_per_1x"] = perFrame / scale;
    state.counters["logic_us"] = steps.LogicMicros();
    state.counters["logic_us_per_1x"] = steps.LogicMicros() / scale;
    state.counters["physics_us"] = steps.PhysicsMicros();
    state.counters["navigation_us"] = steps.NavigationMicros();
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["logic_allocs_per_frame"] = steps.LogicAllocations();
    state.counters["soldiers"] = static_cast<double>(manager->ActivePlayers().size());
    state.counters["enemies"] = static_cast<double>(manager->Enemies().size());
    world.Reset();
}

void BM_Battle(benchmark::State& state)
{
    RunFight(state, {100, 500, 2000});
}
BENCHMARK(BM_Battle)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(120);

void BM_HeaviestStage(benchmark::State& state)
{
    RunFight(state, {100, 300, 1000});
}
BENCHMARK(BM_HeaviestStage)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(120);

} // namespace

BENCHMARK_MAIN();
