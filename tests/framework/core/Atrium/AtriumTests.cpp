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
