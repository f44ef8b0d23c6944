/*
 * Checks the game's authored data and one piece of live behaviour, and reports through the
 * harness's callback. Three tests finish within their own call: they gather what is wrong and
 * report one result. The soldier test starts a coroutine instead and reports on a later frame, so
 * its callback has to outlive the call. RegisterGameUnitTests has to run before the registry knows
 * about any of them.
 */
#include "game/UnitTests/GameUnitTests.h"

#include "framework/core/Utils/CoroutineHelper.h"
#include "framework/gameplay/UnitTests/MWUnitTestCallback.h"
#include "framework/gameplay/UnitTests/MWUnitTestRegistry.h"
#include "game/Config/ConfigParams.h"
#include "game/Config/Layers.h"
#include "game/Enemies/EnemyData.h"
#include "game/Squad/Player.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/LayerMask.h"
#include "platform/routines/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"

#include <cmath>
#include <string>

using MWCore::UnitTest::MWUnitTestAttribute;
using MWCore::UnitTest::MWUnitTestCallback;
using MWCore::UnitTest::UnitTestType;

namespace
{
constexpr const char* GAME_TESTS_CLASS = "GameUnitTests";
constexpr const char* SOLDIER_TEST_TEMPLATE = "Prefabs/Units/Soldier";
// Where the test soldier stands: on the navigation mesh near the stage's start when there is
// one (an agent off the mesh is warned about), else at the origin.
constexpr float SOLDIER_TEST_SEARCH_RADIUS = 50.0f;

// The finite check is needed for infinity, which would pass the comparison; NaN, zero and negative
// values are refused too.
bool IsUsablePositiveTuning(float value)
{
    return std::isfinite(value) && value > 0.0f;
}

// Reports exactly one result, success or failure, and logs the failure text only when the check
// fails. Callers build that text in either case, so it has to be valid for a passing check as
// well.
void ReportGameCheck(MWUnitTestCallback& callback, bool passed, const std::string& failure,
                     const MWCore::UnitTest::CallSite& where = MWCore::UnitTest::CallSite::Here())
{
    if (passed)
    {
        callback.Success(where);
        return;
    }
    Engine::Log::Error(failure);
    callback.Failed(where);
}

// Holds the soldier through a Ref taken by value, because the coroutine outlives the function that
// started it and the object may be destroyed during the wait.
Engine::Routine HitSoldierNextFrame(Engine::Ref<Engine::GameObject> soldier, MWUnitTestCallback* callback)
{
    // Gives the new soldier a frame to wake before its health is read.
    co_await Engine::NextFrame();
    Engine::GameObject* object = soldier.Get();
    // Covers both a destroyed soldier and a template without a Player component; either one still
    // reports, so the test does not end in silence.
    Player* player = object ? object->GetComponent<Player>() : nullptr;
    if (!player)
    {
        ReportGameCheck(*callback, false, "The test soldier was gone a frame after it was made");
        co_return;
    }
    // Compares against the health read just before the hit, so the test holds for any authored
    // starting health: 3 has to become 2.
    const int32_t before = player->Health();
    player->SufferDamage(1);
    const int32_t after = player->Health();
    // Both readings are already copied, so the soldier can go before the report and is cleaned up
    // whether the check passes or fails.
    Engine::Destroy(object);
    ReportGameCheck(*callback, after == before - 1,
                    "A hit of 1 took the soldier's health from " + std::to_string(before) + " to " +
                        std::to_string(after));
}
} // namespace

void GameUnitTests::LayersMatchPhysicsSettings(MWUnitTestCallback& callback)
{
    struct LayerRow
    {
        const char* name;
        int32_t index;
        int32_t mask;
    };
    // Pairs each layer's name, index and mask constants; a layer added to Layers is checked only
    // once it has a row here.
    static constexpr LayerRow ROWS[] = {
        {Layers::DEFAULT, Layers::DEFAULT_INDEX, Layers::DEFAULT_MASK},
        {Layers::GROUND, Layers::GROUND_INDEX, Layers::GROUND_MASK},
        {Layers::CHARACTER, Layers::CHARACTER_INDEX, Layers::CHARACTER_MASK},
        {Layers::ENEMY, Layers::ENEMY_INDEX, Layers::ENEMY_MASK},
        {Layers::ENVIRONMENT, Layers::ENVIRONMENT_INDEX, Layers::ENVIRONMENT_MASK},
        {Layers::BULLET, Layers::BULLET_INDEX, Layers::BULLET_MASK},
    };
    std::string mismatches;
    // Checks two links per row, name to index and index to mask, and collects the names of the
    // failing rows so that one run shows them all.
    for (const LayerRow& row : ROWS)
        if (Engine::LayerMask::NameToLayer(row.name) != row.index ||
            Engine::LayerMask::MaskOf(row.index) != row.mask)
            mismatches += std::string(mismatches.empty() ? "" : ", ") + row.name;
    ReportGameCheck(callback, mismatches.empty(),
                    "Layers that differ from the physics settings: " + mismatches);
}

void GameUnitTests::ConfigParamsHaveUsableValues(MWUnitTestCallback& callback)
{
    const ConfigParams& config = ConfigParams::Instance();
    // Speeds, radius and timer have to be above zero, while the probability is a whole percentage
    // where both 0 and 100 are allowed.
    const bool usable = IsUsablePositiveTuning(config.m_playerMoveSpeed) &&
                        IsUsablePositiveTuning(config.m_tankMoveSpeed) &&
                        IsUsablePositiveTuning(config.m_tankExplosionRadius) &&
                        IsUsablePositiveTuning(config.m_ragdollDespawnTimer) &&
                        config.m_crushingPFXProbability >= 0 && config.m_crushingPFXProbability <= 100;
    ReportGameCheck(callback, usable,
                    "ConfigParams has a speed, radius or timer that is not a positive number");
}

void GameUnitTests::EnemyDataCoversEveryType(MWUnitTestCallback& callback)
{
    struct EnemyRow
    {
        const char* path;
        GameEnums::EnemyType type;
    };
    // Ties each asset path to the type its data has to declare, so two assets swapped by mistake
    // fail even when their numbers are fine. A new enemy type needs a row of its own.
    static constexpr EnemyRow ROWS[] = {
        {"EnemyData/SmallEnemyData", GameEnums::EnemyType::SMALL},
        {"EnemyData/LargeEnemyData", GameEnums::EnemyType::LARGE},
        {"EnemyData/GiantEnemyData", GameEnums::EnemyType::GIANT},
    };
    std::string problems;
    for (const EnemyRow& row : ROWS)
    {
        const EnemyData* data = Engine::Resources::Load<EnemyData>(row.path);
        // The null test comes first because the rest read through the pointer. Health and damage
        // are whole numbers with a minimum of 1; speed and range may be any positive finite value.
        if (!data || data->m_enemyType != row.type || data->m_health < 1 || data->m_attackDamage < 1 ||
            !IsUsablePositiveTuning(data->m_speed) || !IsUsablePositiveTuning(data->m_attackRange))
            problems += std::string(problems.empty() ? "" : ", ") + row.path;
    }
    ReportGameCheck(callback, problems.empty(), "Enemy data missing or unusable: " + problems);
}

void GameUnitTests::SoldierTemplateTakesDamage(MWUnitTestCallback& callback)
{
    Engine::GameObject* original = Engine::Resources::Load<Engine::GameObject>(SOLDIER_TEST_TEMPLATE);
    MWCore::Utils::CoroutineHelper* host = MWCore::Utils::CoroutineHelper::Instance();
    // Both are checked before anything is created, so a missing coroutine host leaves no stray
    // soldier in the scene.
    if (!original || !host)
    {
        ReportGameCheck(callback, false, std::string("Cannot make a soldier from ") + SOLDIER_TEST_TEMPLATE);
        return;
    }
    // Starts as the origin, which is the fallback place when no mesh point is found within the
    // search radius.
    Engine::Vector3 place(0.0f);
    Engine::NavMesh::SamplePosition(Engine::Vector3(0.0f), SOLDIER_TEST_SEARCH_RADIUS, place);
    Engine::GameObject* soldier =
        Engine::Instantiate(original, place, Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    // The test returns here with no result yet; the routine reports it after the next frame.
    host->Run(HitSoldierNextFrame(Engine::Ref<Engine::GameObject>(soldier), &callback));
}

// Each entry pairs a test's name with its function and marker. A new test has to be added here as
// well as declared in the class, or the harness will not find it.
void RegisterGameUnitTests(MWCore::UnitTest::MWUnitTestRegistry& registry)
{
    registry.Add(
        GAME_TESTS_CLASS, "LayersMatchPhysicsSettings", &GameUnitTests::LayersMatchPhysicsSettings,
        MWUnitTestAttribute(UnitTestType::EDIT_MODE, "Config", "Layers match the physics settings", 0));
    registry.Add(GAME_TESTS_CLASS, "ConfigParamsHaveUsableValues",
                 &GameUnitTests::ConfigParamsHaveUsableValues,
                 MWUnitTestAttribute(UnitTestType::EDIT_MODE, "Config", "Tuning values are usable", 1));
    registry.Add(
        GAME_TESTS_CLASS, "EnemyDataCoversEveryType", &GameUnitTests::EnemyDataCoversEveryType,
        MWUnitTestAttribute(UnitTestType::EDIT_MODE, "Enemies", "Every enemy type has usable data", 0));
    registry.Add(GAME_TESTS_CLASS, "SoldierTemplateTakesDamage", &GameUnitTests::SoldierTemplateTakesDamage,
                 MWUnitTestAttribute(UnitTestType::EDIT_MODE, "Squad", "A soldier takes a hit", 0));
}

// Shorthand for the program-wide registry; pass a registry to the other overload to keep the tests
// apart from it.
void RegisterGameUnitTests()
{
    RegisterGameUnitTests(MWCore::UnitTest::MWUnitTestRegistry::Global());
}
