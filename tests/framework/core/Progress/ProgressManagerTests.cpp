#include "support/CoreServices.h"
#include "support/TestWorld.h"

#include "framework/core/Atrium/CoreProgressStore.h"
#include "framework/core/Events/GameCoreEvents.h"
#include "framework/core/Progress/ProgressManager.h"

#include <limits>

using MWGameCore::Events::GameCoreEvents;
using MWGameCore::Progress::ProgressManager;

namespace
{
class ProgressManagerTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        m_services = std::make_unique<Squad::Testing::CoreServices>(m_prefs);
    }

    void Save(int32_t level, int32_t stage)
    {
        m_services->Store().SetInt(ProgressManager::LEVEL_INDEX_KEY, {}, level);
        m_services->Store().SetInt(ProgressManager::STAGE_INDEX_KEY, {}, stage);
    }
    int32_t Saved(std::string_view key) const { return m_services->Store().GetInt(key, {}, -99); }

    std::unique_ptr<Squad::Testing::CoreServices> m_services;
    // The indices through the core's saved values, as the game keeps them.
    MWCore::CoreProgressStore m_progressStore;
};

struct CompleteCase
{
    int32_t levelSize;
    int32_t level;
    int32_t stage;
    int32_t expectedLevel;
    int32_t expectedStage;
    bool completesLevel;
};

TEST_F(ProgressManagerTest, CompleteStageAdvancesTheStageAndClosesTheLevelAtItsSize)
{
    constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
    const CompleteCase cases[] = {
        {3, 0, 1, 0, 2, false},     // mid-level
        {3, 0, 2, 1, 0, true},      // last stage of the level
        {1, 5, 0, 6, 0, true},      // one stage per level: every stage closes its level
        {0, 4, 7, 4, 8, false},     // a size below 1 never closes a level
        {2, 0, 5, 1, 0, true},      // a stage already past the size closes the level
        {2, MAX, 1, MAX, 0, true},  // the level index stops at the top of its range
        {0, 0, MAX, 0, MAX, false}, // so does the stage index
    };
    for (const CompleteCase& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "size " << c.levelSize << ", level " << c.level << ", stage " << c.stage);
        Save(c.level, c.stage);
        ProgressManager progress(m_progressStore);
        int levelCompletedEvents = 0;
        int32_t levelSeenByListener = -1;
        int32_t stageSeenByListener = -1;
        auto listener = GameCoreEvents::LevelCompleted.Subscribe(
            [&]
            {
                ++levelCompletedEvents;
                levelSeenByListener = progress.CurrentLevel();
                stageSeenByListener = progress.CurrentStage();
            });

        EXPECT_EQ(progress.CompleteStage(c.levelSize, -1, -1), c.completesLevel);

        EXPECT_EQ(progress.CurrentLevel(), c.expectedLevel);
        EXPECT_EQ(progress.CurrentStage(), c.expectedStage);
        EXPECT_EQ(Saved(ProgressManager::LEVEL_INDEX_KEY), c.expectedLevel);
        EXPECT_EQ(Saved(ProgressManager::STAGE_INDEX_KEY), c.expectedStage);
        EXPECT_EQ(levelCompletedEvents, c.completesLevel ? 1 : 0);
        if (c.completesLevel)
        {
            // Raised once the indices have moved on.
            EXPECT_EQ(levelSeenByListener, c.expectedLevel);
            EXPECT_EQ(stageSeenByListener, 0);
        }
        GameCoreEvents::LevelCompleted.Unsubscribe(listener);
    }
}

TEST_F(ProgressManagerTest, ReadsTheSavedIndicesOnceWhenMade)
{
    Save(3, 1);
    ProgressManager progress(m_progressStore);
    Save(7, 0); // later changes of the store are not read back
    EXPECT_EQ(progress.CurrentLevel(), 3);
    EXPECT_EQ(progress.CurrentStage(), 1);
}

TEST_F(ProgressManagerTest, StartAndFailChangeNothingAndStartIsAnnounced)
{
    Save(2, 1);
    ProgressManager progress(m_progressStore);
    int started = 0;
    GameCoreEvents::GameStageStarted.Subscribe([&] { ++started; });

    progress.StartStage(5);
    progress.FailStage(-1, -1);

    EXPECT_EQ(started, 1);
    EXPECT_EQ(progress.CurrentLevel(), 2);
    EXPECT_EQ(progress.CurrentStage(), 1);
}

TEST_F(ProgressManagerTest, WithoutASaveStoreTheIndicesLiveInMemory)
{
    World().Reset(); // no core access: nothing to keep the indices in
    ProgressManager progress(m_progressStore);
    EXPECT_EQ(progress.CurrentLevel(), 0);
    EXPECT_TRUE(progress.CompleteStage(1, -1, -1));
    EXPECT_EQ(progress.CurrentLevel(), 1);
    EXPECT_EQ(Saved(ProgressManager::LEVEL_INDEX_KEY), -99);
}
} // namespace
