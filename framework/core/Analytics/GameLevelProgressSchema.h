#pragma once
// "game_level_progress": a stage started, completed or failed. "game_level_value" and
// "game_stage_value" are the level and stage, "game_stage_context" the state's name in lower
// case ("start", "complete", "fail").

#include "framework/core/Analytics/ClosedSchema.h"

#include <cstdint>
#include <string_view>

namespace MWAnalytics::Analytics
{

class GameLevelProgressSchema : public ClosedSchema
{
public:
    static constexpr std::string_view EVENT_NAME = "game_level_progress";

    enum class ProgressState : int32_t
    {
        START = 0,
        COMPLETE = 1,
        FAIL = 2,
    };

    static std::string_view StateContext(ProgressState state);

    GameLevelProgressSchema(int32_t level, int32_t stage, ProgressState state);
};

} // namespace MWAnalytics::Analytics
