#pragma once
// The game's own in-game tests, run by `squad --self-test` over the loaded main scene: checks of
// the authored tuning, the layer table, the enemy data and a soldier copied from its template.
// Each is a static method taking the harness's callback; RegisterGameUnitTests lists them with
// their markers.

namespace MWCore::UnitTest
{
class MWUnitTestCallback;
class MWUnitTestRegistry;
} // namespace MWCore::UnitTest

class GameUnitTests
{
public:
    static void LayersMatchPhysicsSettings(MWCore::UnitTest::MWUnitTestCallback& callback);
    static void ConfigParamsHaveUsableValues(MWCore::UnitTest::MWUnitTestCallback& callback);
    static void EnemyDataCoversEveryType(MWCore::UnitTest::MWUnitTestCallback& callback);
    // Reports a frame later: the soldier wakes, then takes a hit.
    static void SoldierTemplateTakesDamage(MWCore::UnitTest::MWUnitTestCallback& callback);
};

// Adds the tests above to the registry (the program's by default); adding them again is refused.
void RegisterGameUnitTests(MWCore::UnitTest::MWUnitTestRegistry& registry);
void RegisterGameUnitTests();
