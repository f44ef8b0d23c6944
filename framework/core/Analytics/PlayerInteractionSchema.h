#pragma once
// "player_interaction": what the player did with which system. "app_action_context" is the
// system, "app_action_type" the action's name ("TOGGLED", "COLLECT", ...) and
// "app_action_value" the value: a bool, a number (64-bit, sent as decimal text) or a text.

#include "framework/core/Analytics/ClosedSchema.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace MWAnalytics::Analytics
{

class PlayerInteractionSchema : public ClosedSchema
{
public:
    static constexpr std::string_view EVENT_NAME = "player_interaction";

    enum class InteractionAction : int32_t
    {
        TOGGLED = 0,
        COLLECT = 1,
        DOUBLE = 2,
        TRIPLE = 3,
        ACCEPT = 4,
        DECLINE = 5,
        CORRECT = 6,
        WRONG = 7,
        CLICK = 8,
        EXIT = 9,
        NONE = 10,
    };

    static std::string_view ActionName(InteractionAction action);

    PlayerInteractionSchema(std::string system, InteractionAction action, bool value);
    PlayerInteractionSchema(std::string system, InteractionAction action, int64_t value);
    PlayerInteractionSchema(std::string system, InteractionAction action, std::string value);
    // So that an int literal is a number and a string literal a text (not a bool).
    PlayerInteractionSchema(std::string system, InteractionAction action, int32_t value)
        : PlayerInteractionSchema(std::move(system), action, static_cast<int64_t>(value))
    {
    }
    PlayerInteractionSchema(std::string system, InteractionAction action, const char* value)
        : PlayerInteractionSchema(std::move(system), action, std::string(value))
    {
    }

private:
    void SetContext(std::string system, InteractionAction action);
};

} // namespace MWAnalytics::Analytics
