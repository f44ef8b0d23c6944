/*
 * Bridges the static progress event to the analytics access: the constructor subscribes, each
 * report is translated to the record schema's own state and added as one event, and the destructor
 * unsubscribes.
 */
#include "framework/core/Startup/ProgressAnalytics.h"

#include "framework/core/Analytics/AnalyticsAccess.h"
#include "framework/core/Analytics/GameLevelProgressSchema.h"
#include "framework/core/Atrium/Atrium.h"

namespace MWCore
{
namespace
{
using ReportedState = MWGameCore::Progress::ProgressManager::ReportedState;
using ProgressState = MWAnalytics::Analytics::GameLevelProgressSchema::ProgressState;

ProgressState ToRecordState(ReportedState state)
{
    switch (state)
    {
    case ReportedState::START:
        return ProgressState::START;
    case ReportedState::COMPLETE:
        return ProgressState::COMPLETE;
    case ReportedState::FAIL:
        return ProgressState::FAIL;
    }
    // A value not handled above counts as a start, so every input gives a valid state.
    return ProgressState::START;
}
} // namespace

ProgressAnalytics::ProgressAnalytics()
{
    MWGameCore::Progress::ProgressManager::ProgressReported.Subscribe(this,
                                                                      &ProgressAnalytics::OnProgressReported);
}

ProgressAnalytics::~ProgressAnalytics()
{
    // The event is static and can outlive this object; a handler left subscribed would be called
    // on a destroyed listener.
    MWGameCore::Progress::ProgressManager::ProgressReported.Unsubscribe(
        this, &ProgressAnalytics::OnProgressReported);
}

void ProgressAnalytics::OnProgressReported(int32_t level, int32_t stage, ReportedState state)
{
    // Looked up at each report, so one raised while no access exists is dropped, not kept for
    // later.
    if (AnalyticsAccess* analytics = Atrium::Analytics())
        analytics->AddEvent(
            MWAnalytics::Analytics::GameLevelProgressSchema(level, stage, ToRecordState(state)));
}

} // namespace MWCore
