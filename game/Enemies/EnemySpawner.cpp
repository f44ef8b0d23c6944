/*
 * Releases waves of pooled enemies, by a timed routine or by a key. The GameStarted event,
 * subscribed from Awake to OnDestroy, starts the routine, which alternates between a wait and
 * SpawnWave; in key mode Update calls SpawnWave instead. Start fills the pool in a routine of its
 * own, and nothing makes the first wave wait for that to finish.
 */
#include "game/Enemies/EnemySpawner.h"

#include "framework/gameplay/Events/GameplayEvents.h"
#include "framework/gameplay/Input/TouchArea.h"
#include "game/Config/ConfigParams.h"
#include "game/Enemies/Enemy.h"
#include "game/Pools/PoolManager.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <cmath>
#include <string>

void EnemySpawner::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_spawnInterval", m_spawnInterval);
    fields.Field("m_numberOfEnemiesToSpawn", m_numberOfEnemiesToSpawn);
    fields.Field("m_spawnerType", m_spawnerType);
    fields.Field("m_spawnUsingKey", m_spawnUsingKey);
    fields.Field("m_keyCode", m_keyCode);
    fields.Field("m_maxWaveNumber", m_maxWaveNumber);
}

void EnemySpawner::Awake()
{
    GameplayEvents::GameStarted.Subscribe(this, &EnemySpawner::OnGameStarted);
}

void EnemySpawner::OnDestroy()
{
    GameplayEvents::GameStarted.Unsubscribe(this, &EnemySpawner::OnGameStarted);
}

void EnemySpawner::Start()
{
    PoolManager* pools = PoolManager::IfExists();
    const int32_t count = EnemiesToPrewarm();
    if (count <= 0 || !pools)
        return;
    StartRoutine(PrewarmCR(count));
}

Engine::Routine EnemySpawner::PrewarmCR(int32_t count)
{
    // A few a frame: a stage that comes up while another plays must not stall it.
    for (int32_t ready = 0; ready < count;)
    {
        // Passes a running total, not a batch size: a count of 20 asks for 8, then 16, then 20.
        ready = std::min(count, ready + PREWARM_PER_FRAME);
        // Looked up again after each wait, since the pool manager may be gone by the next frame.
        PoolManager* pools = PoolManager::IfExists();
        if (!pools)
            co_return;
        pools->PrewarmFight(m_spawnerType, ready);
        if (ready < count)
            co_await Engine::NextFrame();
    }
}

int32_t EnemySpawner::EnemiesToPrewarm() const
{
    // Negative numbers count as zero. The product is taken in 64 bits so that large authored
    // values cannot overflow before the cap; the defaults, 5 enemies in 100 waves, give 500 and
    // are cut to 100.
    const int64_t perWave = std::max<int32_t>(m_numberOfEnemiesToSpawn, 0);
    // The number of key presses is not known ahead, so key mode prepares for a single wave.
    const int64_t waves = m_spawnUsingKey ? 1 : std::max<int32_t>(m_maxWaveNumber, 0);
    return static_cast<int32_t>(std::min<int64_t>(perWave * waves, MAX_PREWARM));
}

void EnemySpawner::OnGameStarted()
{
    // A start during running waves is ignored; after the routine has ended, a new start runs the
    // full number of waves again.
    if (m_spawnUsingKey || IsSpawning())
        return;
    m_spawnCR = StartRoutine(SpawnEnemyCR());
}

bool EnemySpawner::IsSpawning() const
{
    return !m_spawnCR.IsNull() && Engine::World::Get().Routines().IsRunning(m_spawnCR);
}

Engine::Routine EnemySpawner::SpawnEnemyCR()
{
    for (int32_t wave = 0; wave < m_maxWaveNumber; ++wave)
    {
        const float interval = m_spawnInterval;
        // The negated comparison also catches NaN; the second test refuses infinity, a wait that
        // would not end.
        if (!(interval > 0.0f) || !std::isfinite(interval))
        {
            // A wave every frame would flood the stage.
            Engine::Log::Error("EnemySpawner '" + GetGameObject()->Name() + "': m_spawnInterval " +
                               std::to_string(interval) +
                               " is not above 0 seconds; it releases no more waves");
            // This ends the routine, so an interval corrected later has no effect until
            // OnGameStarted runs again.
            co_return;
        }
        co_await Engine::WaitSeconds(interval);
        SpawnWave();
    }
}

void EnemySpawner::SpawnWave()
{
    const Engine::Vector3 position = GetTransform()->Position();
    PoolManager* pools = PoolManager::IfExists();
    for (int32_t i = 0; i < m_numberOfEnemiesToSpawn; ++i)
    {
        Enemy* enemy = pools ? pools->GetEnemyFromPool(m_spawnerType) : nullptr;
        if (!enemy)
        {
            Engine::Log::Error("EnemySpawner '" + GetGameObject()->Name() +
                               "': the pool gave no enemy; the wave is cut short");
            // Enemies already placed stay, and the short wave still counts in m_wavesSpawned.
            break;
        }
        // The agent follows its transform onto the mesh.
        enemy->GetTransform()->SetPosition(position);
        // Called after the move, because the enemy's search measures distances from its own
        // position.
        enemy->OnSpawned();
    }
    ++m_wavesSpawned;
}

void EnemySpawner::Update()
{
    // While a touch area listens (the play screen is up) the arrows steer the squad; a desktop
    // player steering must not change the waves' pace.
    if (!MWGameplay::TouchArea::IsAnyAreaListening())
    {
        const float offset = ConfigParams::Instance().m_spawnerIntervalOffset;
        if (Engine::Input::GetKeyDown(Engine::KeyCode::DOWN_ARROW))
            ChangeInterval(-offset);
        if (Engine::Input::GetKeyDown(Engine::KeyCode::UP_ARROW))
            ChangeInterval(offset);
    }
    // Stands outside the touch area test, so the wave key works while the play screen is up.
    if (m_spawnUsingKey && Engine::IsKey(m_keyCode) && Engine::Input::GetKeyDown(m_keyCode))
        SpawnWave();
}

void EnemySpawner::ChangeInterval(float by)
{
    if (!std::isfinite(by))
        return;
    // Never below the floor by the keys; an interval already below it is left for the wave
    // routine to refuse.
    const float changed = m_spawnInterval + by;
    // The sign of the step decides, not the key, so a negative offset is held to the floor too.
    // From 0.2 a step of -0.5 gives max(-0.3, 0.05) = 0.05; from 0.01 it gives max(-0.49, 0.01) =
    // 0.01, unchanged.
    if (by < 0.0f)
        m_spawnInterval = std::max(changed, std::min(m_spawnInterval, MIN_SPAWN_INTERVAL));
    else
        m_spawnInterval = changed;
}
