// Spawners release waves of pooled enemies at their own point once the game starts: on time, as
// many as authored, never with an interval that is not above zero; in manual mode on a key
// instead; the arrow keys tune the interval from the next wait on.

#include "EnemyTestWorld.h"

#include "framework/gameplay/Events/GameplayEvents.h"
#include "framework/gameplay/Input/TouchArea.h"
#include "game/Config/ConfigParams.h"
#include "platform/core/Vec3.h"

#include <string>
#include <vector>

using Engine::Vector3;
using EnemyState = GameEnums::EnemyState;

namespace
{

class EnemySpawnerTest : public Squad::Testing::EnemyTestWorld
{
protected:
    // Enemies in play at the spawner's point or walking from it.
    size_t InPlay() { return m_manager->Enemies().size(); }

    // When each wave came, in seconds after the start, over `seconds`.
    std::vector<double> WaveTimes(const EnemySpawner* spawner, double seconds)
    {
        std::vector<double> times;
        // Counting starts from the waves already released, so the result holds only waves that
        // come during this call, timed from its beginning.
        int32_t waves = spawner->WavesSpawned();
        // The added half rounds to the nearest frame, because the cast alone would drop a whole
        // frame if the division came out just below a whole number. 3.0 s gives 150.5 and so 150
        // frames.
        for (int frame = 1; frame <= static_cast<int>(seconds / 0.02 + 0.5); ++frame)
        {
            Frame();
            // Adds one entry per wave and not per frame, so two waves released in the same frame
            // appear as two equal times.
            for (; waves < spawner->WavesSpawned(); ++waves)
                times.push_back(frame * 0.02);
        }
        return times;
    }

    PoolManager* m_pools = nullptr;

private:
    void Prepare() override
    {
        MakeGround(Engine::Vector2(80.0f, 80.0f));
        m_pools = MakePools();
        Soldier(Vector3(35.0f, 0.0f, 35.0f)); // a squad to chase, far off
        Frame();
        // Cleared after the first frame, so the error checks in the tests see only what the
        // spawner under test causes and nothing from setting up the world.
        m_log.Clear();
    }
};

TEST_F(EnemySpawnerTest, WavesComeOneIntervalApartAsManyAsAuthored)
{
    struct Case
    {
        const char* fields;
        std::vector<double> waves; // seconds after the start
        size_t enemies;
    };
    // The first wave comes one full interval after the start, not at the start itself. In the
    // second row that gives 0.5, 1.0 and 1.5 s, and 3 waves of 2 make 6 enemies. The last row
    // allows four waves but is in manual mode, so with no key pressed none may come.
    const Case cases[] = {
        {R"({"m_maxWaveNumber": 1, "m_spawnInterval": 1, "m_numberOfEnemiesToSpawn": 3})", {1.0}, 3},
        {R"({"m_maxWaveNumber": 3, "m_spawnInterval": 0.5, "m_numberOfEnemiesToSpawn": 2})",
         {0.5, 1.0, 1.5},
         6},
        {R"({"m_maxWaveNumber": 0, "m_spawnInterval": 0.5})", {}, 0},
        {R"({"m_maxWaveNumber": 4, "m_spawnInterval": 0.5, "m_spawnUsingKey": true, "m_keyCode": "SPACE"})",
         {},
         0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fields);
        Reset();
        const Vector3 point(5.0f, 0.0f, -5.0f);
        EnemySpawner* spawner = MakeSpawner(point, c.fields);
        ASSERT_NE(spawner, nullptr);
        Frame();
        GameplayEvents::SendGameStartedEvent();
        GameplayEvents::SendGameStartedEvent(); // a second start does not double the waves
        // The 3 s run well past the last expected wave at 1.5 s, which leaves room for surplus or
        // doubled waves to show up in the count.
        const std::vector<double> times = WaveTimes(spawner, 3.0);
        // Has to stop the test on a mismatch, since the loop below uses the same index for both
        // lists.
        ASSERT_EQ(times.size(), c.waves.size());
        for (size_t i = 0; i < times.size(); ++i)
            EXPECT_NEAR(times[i], c.waves[i], 0.03) << "wave " << i;
        EXPECT_EQ(InPlay(), c.enemies);
        for (const Engine::Ref<Enemy>& enemy : m_manager->Enemies())
        {
            // No row names a spawner type, so this also pins SMALL as the default.
            EXPECT_EQ(enemy->GetEnemyType(), GameEnums::EnemyType::SMALL);
            EXPECT_EQ(enemy->Health(), enemy->Data()->m_health);
            EXPECT_NE(enemy->CurrentState(), EnemyState::IDLE) << "placed enemies search at once";
        }
        EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);
    }
}

TEST_F(EnemySpawnerTest, AWaveIsPlacedOnTheSpawnersPointFromThePrewarmedPool)
{
    EnemySpawner* spawner = MakeSpawner(
        Vector3(-6.0f, 0.0f, 10.0f),
        R"({"m_spawnerType": "GIANT", "m_numberOfEnemiesToSpawn": 4, "m_maxWaveNumber": 2, "m_spawnInterval": 1})");
    Frame(); // its start fills the pool with what it will release
    // Counts every enemy object in the world, in play or not, but leaves out templates, which
    // carry an Enemy component too.
    size_t made = 0;
    for (const auto& object : World().Objects())
        if (const Enemy* enemy = object->GetComponent<Enemy>(); enemy && !object->IsTemplate())
            ++made;
    EXPECT_EQ(made, 8u) << "4 per wave, 2 waves";
    EXPECT_EQ(InPlay(), 0u) << "they wait switched off";

    // Called directly, without the game start event, so the wave is out at once and no interval
    // has to pass.
    spawner->SpawnWave();
    ASSERT_EQ(InPlay(), 4u);
    for (const Engine::Ref<Enemy>& enemy : m_manager->Enemies())
    {
        EXPECT_EQ(enemy->GetEnemyType(), GameEnums::EnemyType::GIANT);
        // Checked before another frame runs, while the enemies have had no time to walk off the
        // point.
        EXPECT_LT(Engine::Vec3::Distance(enemy->GetTransform()->Position(), Vector3(-6.0f, 0.0f, 10.0f)),
                  1e-3f);
    }
    Frame();
    // The same count after the wave: 4 of the 8 are now in play and 4 still wait, so the total
    // must not have moved.
    size_t madeAfter = 0;
    for (const auto& object : World().Objects())
        if (const Enemy* enemy = object->GetComponent<Enemy>(); enemy && !object->IsTemplate())
            ++madeAfter;
    EXPECT_EQ(madeAfter, made) << "taken from the pool, none made";
}

TEST_F(EnemySpawnerTest, AnIntervalNotAboveZeroReleasesNothing)
{
    for (const char* interval : {"0", "-1"})
    {
        SCOPED_TRACE(interval);
        Reset();
        EnemySpawner* spawner = MakeSpawner(
            Vector3(0.0f), std::string(R"({"m_maxWaveNumber": 5, "m_spawnInterval": )") + interval + "}");
        Frame();
        GameplayEvents::SendGameStartedEvent();
        // One second of play with five waves allowed, so an interval taken as "no wait" would
        // release enemies here.
        Frames(50);
        EXPECT_EQ(spawner->WavesSpawned(), 0);
        EXPECT_EQ(InPlay(), 0u);
        EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "m_spawnInterval"));
    }
}

TEST_F(EnemySpawnerTest, TheArrowsTuneTheIntervalFromTheNextWaitAndTheKeyReleasesManualWaves)
{
    // Read from the configuration, so the expectations below follow when the step is tuned.
    const float offset = ConfigParams::Instance().m_spawnerIntervalOffset;
    // Both spawners are given the same key, so the only thing that decides whether it releases a
    // wave is m_spawnUsingKey.
    EnemySpawner* timed = MakeSpawner(Vector3(0.0f), R"({"m_maxWaveNumber": 3, "m_spawnInterval": 1,
        "m_numberOfEnemiesToSpawn": 1, "m_keyCode": "SPACE"})");
    EnemySpawner* manual = MakeSpawner(Vector3(10.0f, 0.0f, 0.0f), R"({"m_spawnUsingKey": true,
        "m_keyCode": "SPACE", "m_numberOfEnemiesToSpawn": 2})");
    Frame();
    GameplayEvents::SendGameStartedEvent();
    // Press() runs two frames itself, so 24 + 2 = 26 frames of 0.02 s have passed when it returns,
    // which is the 0.52 s used below.
    Frames(24);
    Press(Engine::KeyCode::DOWN_ARROW); // 0.52 s in: the wait under way keeps its 1 s
    EXPECT_FLOAT_EQ(timed->SpawnInterval(), 1.0f - offset);
    EXPECT_FLOAT_EQ(manual->SpawnInterval(), 1.0f - offset) << "every spawner listens";
    const std::vector<double> times = WaveTimes(timed, 3.0);
    ASSERT_GE(times.size(), 2u);
    // WaveTimes counts from its own call, 0.52 s after the start, so the wave due at 1 s is
    // expected at 0.48 s.
    EXPECT_NEAR(times[0], 1.0 - 0.52, 0.03);
    // The second wait began after the key press and is the first to use the shortened interval.
    EXPECT_NEAR(times[1] - times[0], 1.0 - offset, 0.03);
    EXPECT_EQ(manual->WavesSpawned(), 0) << "manual mode has no timed waves";

    Press(Engine::KeyCode::UP_ARROW);
    EXPECT_FLOAT_EQ(timed->SpawnInterval(), 1.0f);
    // Ten steps are meant to go beyond the lower limit, so the value has to stop there and not
    // merely come near it.
    for (int i = 0; i < 10; ++i)
        Press(Engine::KeyCode::DOWN_ARROW);
    EXPECT_FLOAT_EQ(timed->SpawnInterval(), EnemySpawner::MIN_SPAWN_INTERVAL) << "never down to zero";

    // All three timed waves are out by now: even at the full interval the last would come 2.48 s
    // into the 3 s watched above. None can slip in during the key presses and spoil the
    // comparison.
    const int32_t timedWaves = timed->WavesSpawned();
    Press(Engine::KeyCode::SPACE);
    Press(Engine::KeyCode::SPACE);
    EXPECT_EQ(manual->WavesSpawned(), 2);
    EXPECT_EQ(timed->WavesSpawned(), timedWaves) << "the key works in manual mode only";
}

TEST_F(EnemySpawnerTest, WhileATouchAreaListensTheArrowsSteerAndLeaveTheIntervalAlone)
{
    EnemySpawner* spawner = MakeSpawner(Vector3(0.0f), R"({"m_spawnInterval": 1})");
    Engine::GameObject* area = Engine::GameObject::Create("TouchArea");
    area->AddComponent<MWGameplay::TouchArea>();
    Frame();
    ASSERT_TRUE(MWGameplay::TouchArea::IsAnyAreaListening());
    // One step down and two up would leave the interval one step higher if the spawner obeyed
    // them, so an unchanged value cannot come from presses that cancel out.
    Press(Engine::KeyCode::DOWN_ARROW);
    Press(Engine::KeyCode::UP_ARROW);
    Press(Engine::KeyCode::UP_ARROW);
    EXPECT_FLOAT_EQ(spawner->SpawnInterval(), 1.0f);

    // With the area switched off the same key reaches the spawner again. The result is exactly one
    // step, so the earlier presses were ignored and not saved up.
    area->SetActive(false);
    Press(Engine::KeyCode::UP_ARROW);
    EXPECT_FLOAT_EQ(spawner->SpawnInterval(), 1.0f + ConfigParams::Instance().m_spawnerIntervalOffset);
}

} // namespace
