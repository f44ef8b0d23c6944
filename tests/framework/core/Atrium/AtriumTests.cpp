#include "support/CoreServices.h"
#include "support/TestWorld.h"

#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Atrium/CoreAccess.h"
#include "framework/core/Atrium/GameCoreAccess.h"
#include "framework/core/Progress/ProgressManager.h"
#include "platform/prefs/MemoryPreferences.h"

using MWCore::Atrium;
using MWGameCore::Progress::ProgressManager;
using Squad::Testing::CoreServices;

namespace
{

using AtriumTest = Squad::Testing::TestWorld;

// A test world starts with an empty locator: nothing of an earlier world, its save store or
// its progress, may still be reached after a reset, and every later reset clears it again.
TEST_F(AtriumTest, WorldResetEmptiesTheLocatorWhichCanThenBeFilledAgain)
{
    CoreServices before(m_prefs);
    before.Progress().OverrideLevel(4);
    ASSERT_NE(Atrium::Core(), nullptr);
    ASSERT_NE(Atrium::GameCore(), nullptr);

    World().Reset();
    EXPECT_EQ(Atrium::Core(), nullptr);
    EXPECT_EQ(Atrium::GameCore(), nullptr);

    Engine::MemoryPreferences otherPrefs;
    CoreServices after(otherPrefs);
    ASSERT_NE(Atrium::Core(), nullptr);
    EXPECT_EQ(Atrium::Core()->GetSaveDataManager(), &after.Store());
    ASSERT_NE(Atrium::GameCore(), nullptr);
    EXPECT_EQ(after.Progress().GetCurrentLevel(), 0) << "a new progress manager over the new store";
    after.Progress().OverrideLevel(2);
    EXPECT_EQ(after.Store().GetInt(ProgressManager::LEVEL_INDEX_KEY, {}, -1), 2);
    EXPECT_EQ(before.Store().GetInt(ProgressManager::LEVEL_INDEX_KEY, {}, -1), 4);

    World().Reset();
    EXPECT_EQ(Atrium::Core(), nullptr);
    EXPECT_EQ(Atrium::GameCore(), nullptr);
}

} // namespace

namespace
{
// A service initialised twice keeps the first (with a warning), so that a scene loaded again,
// or a second start-up, cannot swap the services under the game's feet.
TEST_F(AtriumTest, AServiceInitialisedTwiceKeepsTheFirst)
{
    CoreServices services(m_prefs);
    MWCore::CoreAccess* first = Atrium::Core();
    MWCore::GameCoreAccess* firstGameCore = Atrium::GameCore();
    Engine::MemoryPreferences otherPrefs;
    MWCore::SaveData::SaveDataManager other(otherPrefs);
    Atrium::Instance().InitialiseCoreAtrium(&other);
    Atrium::Instance().InitialiseGameCoreAtrium();
    EXPECT_EQ(Atrium::Core(), first);
    EXPECT_EQ(Atrium::Core()->GetSaveDataManager(), &services.Store());
    EXPECT_EQ(Atrium::GameCore(), firstGameCore);
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::WARNING, "core service is already initialised"));
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::WARNING, "game core service is already initialised"));
}
} // namespace
