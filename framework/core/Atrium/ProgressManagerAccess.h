#pragma once
// The progress access object: makes the progress manager when it is made (which reads the saved
// indices through the core access) and forwards to it.

#include "framework/core/Atrium/CoreProgressStore.h"
#include "framework/core/Progress/ProgressManager.h"

#include <cstdint>

namespace MWCore
{

class ProgressManagerAccess
{
public:
    int32_t GetCurrentLevel() const { return m_progressManager.CurrentLevel(); }
    int32_t GetCurrentStage() const { return m_progressManager.CurrentStage(); }
    void StartStage(int32_t stageNumber) { m_progressManager.StartStage(stageNumber); }
    bool CompleteStage(int32_t levelSize, int32_t score, int32_t stageNumber)
    {
        return m_progressManager.CompleteStage(levelSize, score, stageNumber);
    }
    void FailStage(int32_t score, int32_t stageNumber) { m_progressManager.FailStage(score, stageNumber); }
    void OverrideLevel(int32_t level) { m_progressManager.OverrideLevel(level); }
    void OverrideStage(int32_t stage) { m_progressManager.OverrideStage(stage); }

private:
    // Stateless (it looks the core access up at each call), so one serves every manager.
    static inline CoreProgressStore s_coreStore;
    MWGameCore::Progress::ProgressManager m_progressManager{s_coreStore};
};

} // namespace MWCore
