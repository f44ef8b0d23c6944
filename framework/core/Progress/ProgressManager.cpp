#include "framework/core/Progress/ProgressManager.h"

#include "framework/core/Events/GameCoreEvents.h"

#include <limits>

namespace MWGameCore::Progress
{
namespace
{
// The indices only grow by one; at the top of the range they stay there rather than wrap.
int32_t Next(int32_t value)
{
    return value == std::numeric_limits<int32_t>::max() ? value : value + 1;
}
} // namespace

ProgressManager::ProgressManager(IProgressStore& store)
    : m_store(store), m_currentLevel(store.GetInt(LEVEL_INDEX_KEY, 0)),
      m_currentStage(store.GetInt(STAGE_INDEX_KEY, 0))
{
}

void ProgressManager::StartStage(int32_t)
{
    // The level-progress analytics record of the start goes here once analytics exists.
    Events::GameCoreEvents::SendGameStageStartedEvent();
}

bool ProgressManager::CompleteStage(int32_t levelSize, int32_t, int32_t)
{
    OverrideStage(Next(m_currentStage));
    bool levelCompleted = false;
    if (levelSize >= 1 && m_currentStage >= levelSize)
    {
        OverrideStage(0);
        OverrideLevel(Next(m_currentLevel));
        Events::GameCoreEvents::SendLevelCompletedEvent();
        levelCompleted = true;
    }
    // The level-progress analytics record of the completion goes here once analytics exists.
    return levelCompleted;
}

void ProgressManager::FailStage(int32_t, int32_t)
{
    // Only reported (analytics); the indices stay as they are.
}

void ProgressManager::OverrideLevel(int32_t level)
{
    m_currentLevel = level;
    m_store.SetInt(LEVEL_INDEX_KEY, level);
}

void ProgressManager::OverrideStage(int32_t stage)
{
    m_currentStage = stage;
    m_store.SetInt(STAGE_INDEX_KEY, stage);
}

} // namespace MWGameCore::Progress
