/*
 * Builds a closed record of level, stage and state word entirely in the constructor, so it needs
 * no further call before sending.
 */
#include "framework/core/Analytics/GameLevelProgressSchema.h"

#include <string>

namespace MWAnalytics::Analytics
{

std::string_view GameLevelProgressSchema::StateContext(ProgressState state)
{
    switch (state)
    {
    case ProgressState::START:
        return "start";
    case ProgressState::COMPLETE:
        return "complete";
    // FAIL shares the final return, so a value outside the enum also reads "fail".
    case ProgressState::FAIL:
        break;
    }
    return "fail";
}

GameLevelProgressSchema::GameLevelProgressSchema(int32_t level, int32_t stage, ProgressState state)
    : ClosedSchema(std::string(EVENT_NAME))
{
    SetParameter<GameLevelValue>(level);
    SetParameter<GameStageValue>(stage);
    SetParameter<GameStageContext>(std::string(StateContext(state)));
}

} // namespace MWAnalytics::Analytics
