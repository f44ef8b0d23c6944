#pragma once
// Turns the progress manager's reports into level-progress analytics records ("start",
// "complete", "fail"), sent through the analytics access while one exists. Listens from
// construction to destruction.

#include "framework/core/Progress/ProgressManager.h"

#include <cstdint>

namespace MWCore
{

class ProgressAnalytics
{
public:
    ProgressAnalytics();
    ~ProgressAnalytics();
    ProgressAnalytics(const ProgressAnalytics&) = delete;
    ProgressAnalytics& operator=(const ProgressAnalytics&) = delete;

private:
    void OnProgressReported(int32_t level, int32_t stage,
                            MWGameCore::Progress::ProgressManager::ReportedState state);
};

} // namespace MWCore
