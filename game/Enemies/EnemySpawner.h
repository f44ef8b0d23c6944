#pragma once
// A point of a stage that releases enemies of one size in waves. When the game starts it waits
// m_spawnInterval seconds (read anew before every wait), places m_numberOfEnemiesToSpawn
// enemies from their pool at its own position, and does so m_maxWaveNumber times. In manual
// mode it releases a wave on each press of m_keyCode instead. The Down and Up arrows take
// ConfigParams::m_spawnerIntervalOffset from the interval or add it, from the next wait on,
// unless a touch area is listening: then the arrows steer the squad instead.
//
// One wave routine at most runs per spawner, however often the game starts. An interval that
// is not above zero is an error and no wave is released; the arrows never take the interval
// below MIN_SPAWN_INTERVAL. The enemy pools are filled up front with what the spawner will
// release (up to MAX_PREWARM enemies, PREWARM_PER_FRAME a frame from its start), so that waves
// do not build enemies during play.

#include "game/Common/GameEnums.h"
#include "platform/input/KeyCode.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

#include <cstdint>

class EnemySpawner : public Engine::Behaviour
{
public:
    static constexpr float MIN_SPAWN_INTERVAL = 0.05f;
    static constexpr int32_t MAX_PREWARM = 100;
    static constexpr int32_t PREWARM_PER_FRAME = 8;

    void Reflect(Engine::Fields& fields) override;

    void OnGameStarted();
    // Places one wave at the spawner's position; each enemy starts searching.
    void SpawnWave();

    float SpawnInterval() const { return m_spawnInterval; }
    void SetSpawnInterval(float seconds) { m_spawnInterval = seconds; }
    int32_t NumberOfEnemiesToSpawn() const { return m_numberOfEnemiesToSpawn; }
    GameEnums::EnemyType SpawnerType() const { return m_spawnerType; }
    bool SpawnUsingKey() const { return m_spawnUsingKey; }
    Engine::KeyCode KeyCode() const { return m_keyCode; }
    int32_t MaxWaveNumber() const { return m_maxWaveNumber; }
    // Waves released since the spawner was made.
    int32_t WavesSpawned() const { return m_wavesSpawned; }
    bool IsSpawning() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Routine SpawnEnemyCR();
    Engine::Routine PrewarmCR(int32_t count);
    // The enemies the spawner will release, as many as the pools should hold up front.
    int32_t EnemiesToPrewarm() const;
    void ChangeInterval(float by);

    // Authored
    float m_spawnInterval = 1.0f;
    int32_t m_numberOfEnemiesToSpawn = 5;
    GameEnums::EnemyType m_spawnerType = GameEnums::EnemyType::SMALL;
    bool m_spawnUsingKey = false;
    Engine::KeyCode m_keyCode = Engine::KeyCode::NONE;
    int32_t m_maxWaveNumber = 100;

    // Run time
    Engine::RoutineHandle m_spawnCR;
    int32_t m_wavesSpawned = 0;
};
