#pragma once
// The player's position in the level list: a level index and a stage index within the level,
// both from 0. Both are read once from the store the manager is given, when it is made, and
// written back to it on every change. In the game that store is the core's saved values,
// which reach the preferences store at the next save.

#include "framework/core/Progress/IProgressStore.h"
#include "platform/events/Event.h"

#include <cstdint>
#include <string_view>

namespace MWGameCore::Progress
{

class ProgressManager
{
public:
    static constexpr std::string_view LEVEL_INDEX_KEY = "progress_manager_level_index";
    static constexpr std::string_view STAGE_INDEX_KEY = "progress_manager_stage_index";

    enum class ReportedState : int32_t
    {
        START = 0,
        COMPLETE = 1,
        FAIL = 2,
    };
    // Every start, completion and failure, with the level and stage it is reported for; the
    // analytics turn it into the level-progress record.
    static inline Engine::Event<int32_t, int32_t, ReportedState> ProgressReported{Engine::EventScope::STATIC};

    // Reads both indices from the store, which must outlive the manager.
    explicit ProgressManager(IProgressStore& store);

    int32_t CurrentLevel() const { return m_currentLevel; }
    int32_t CurrentStage() const { return m_currentStage; }

    // Reports the start of a stage (a negative stageNumber stands for the current stage) and
    // raises GameCoreEvents::GameStageStarted.
    void StartStage(int32_t stageNumber);
    // Advances the stage; when it reaches levelSize (at least 1) the stage goes back to 0, the
    // level advances, GameCoreEvents::LevelCompleted is raised and the result is true. The new
    // indices are saved at once. The completion is reported for the level and stage played
    // (stageNumber when 0 or more).
    bool CompleteStage(int32_t levelSize, int32_t score, int32_t stageNumber);
    // Reports a failed stage (stageNumber as for StartStage); nothing is saved.
    void FailStage(int32_t score, int32_t stageNumber);

    void OverrideLevel(int32_t level);
    void OverrideStage(int32_t stage);

private:
    int32_t ReportedStage(int32_t stageNumber) const;

    IProgressStore& m_store;
    int32_t m_currentLevel = 0;
    int32_t m_currentStage = 0;
};

} // namespace MWGameCore::Progress
