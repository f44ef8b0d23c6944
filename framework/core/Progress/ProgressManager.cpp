/*
 * Tracks level and stage as two indices mirrored in a store. The constructor loads them,
 * CompleteStage moves them on through the Override methods, and starts, completions and failures
 * go out through one static event.
 */
#include "framework/core/Progress/ProgressManager.h"

#include "framework/core/Events/GameCoreEvents.h"

#include "platform/core/Log.h"

#include <limits>
#include <string>

namespace MWGameCore::Progress
{
namespace
{
// The indices only grow by one; at the top of the range they stay there rather than wrap.
int32_t Next(int32_t value)
{
    // Checked before adding, because signed overflow is undefined: 2147483647 stays as it is, 4
    // becomes 5.
    return value == std::numeric_limits<int32_t>::max() ? value : value + 1;
}

// A saved index below 0 cannot name a level or stage: it starts again from 0.
int32_t ReadIndex(const IProgressStore& store, std::string_view key)
{
    const int32_t value = store.GetInt(key, 0);
    if (value >= 0)
        return value;
    Engine::Log::Error("ProgressManager: the saved " + std::string(key) + " is " + std::to_string(value) +
                       "; using 0");
    return 0;
}
} // namespace

ProgressManager::ProgressManager(IProgressStore& store)
    : m_store(store), m_currentLevel(ReadIndex(store, LEVEL_INDEX_KEY)),
      m_currentStage(ReadIndex(store, STAGE_INDEX_KEY))
{
}

int32_t ProgressManager::ReportedStage(int32_t stageNumber) const
{
    // Affects the report only; the stored indices never take a caller's stageNumber.
    return stageNumber < 0 ? m_currentStage : stageNumber;
}

void ProgressManager::StartStage(int32_t stageNumber)
{
    ProgressReported.Send(m_currentLevel, ReportedStage(stageNumber), ReportedState::START);
    Events::GameCoreEvents::SendGameStageStartedEvent();
}

bool ProgressManager::CompleteStage(int32_t levelSize, int32_t, int32_t stageNumber)
{
    // Both are captured before the indices move, so the report names the stage just played and not
    // the next one.
    const int32_t level = m_currentLevel;
    const int32_t stage = ReportedStage(stageNumber);
    OverrideStage(Next(m_currentStage));
    // With levelSize 3 and stage 2, the stage becomes 3, the level is complete and the stage
    // returns to 0. A levelSize below 1 never completes a level, so the stage keeps growing.
    const bool levelCompleted = levelSize >= 1 && m_currentStage >= levelSize;
    if (levelCompleted)
    {
        OverrideStage(0);
        OverrideLevel(Next(m_currentLevel));
    }
    // Saved before the events go out, so listeners run after the new indices have been handed to
    // Save.
    m_store.Save();
    if (levelCompleted)
        Events::GameCoreEvents::SendLevelCompletedEvent();
    ProgressReported.Send(level, stage, ReportedState::COMPLETE);
    return levelCompleted;
}

void ProgressManager::FailStage(int32_t, int32_t stageNumber)
{
    // Only reported; the indices stay as they are.
    ProgressReported.Send(m_currentLevel, ReportedStage(stageNumber), ReportedState::FAIL);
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
