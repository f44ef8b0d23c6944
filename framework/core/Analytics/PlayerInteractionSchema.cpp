/*
 * Builds the interaction record in three constructors that differ only in the type of the value.
 * Each names the event, lets SetContext write the system and the action's name, and then stores
 * the value under the one shared key.
 */
#include "framework/core/Analytics/PlayerInteractionSchema.h"

#include <utility>

namespace MWAnalytics::Analytics
{

std::string_view PlayerInteractionSchema::ActionName(InteractionAction action)
{
    switch (action)
    {
    case InteractionAction::TOGGLED:
        return "TOGGLED";
    case InteractionAction::COLLECT:
        return "COLLECT";
    case InteractionAction::DOUBLE:
        return "DOUBLE";
    case InteractionAction::TRIPLE:
        return "TRIPLE";
    case InteractionAction::ACCEPT:
        return "ACCEPT";
    case InteractionAction::DECLINE:
        return "DECLINE";
    case InteractionAction::CORRECT:
        return "CORRECT";
    case InteractionAction::WRONG:
        return "WRONG";
    case InteractionAction::CLICK:
        return "CLICK";
    case InteractionAction::EXIT:
        return "EXIT";
    // There is no default label, so a compiler can warn when a new action lacks a case. NONE and
    // numbers outside the enum both end at the return below.
    case InteractionAction::NONE:
        break;
    }
    return "NONE";
}

PlayerInteractionSchema::PlayerInteractionSchema(std::string system, InteractionAction action, bool value)
    : ClosedSchema(std::string(EVENT_NAME))
{
    SetContext(std::move(system), action);
    SetValue(AppActionValue::KEY, value);
}

// Int literals arrive here too, widened by the int32_t overload in the header.
PlayerInteractionSchema::PlayerInteractionSchema(std::string system, InteractionAction action, int64_t value)
    : ClosedSchema(std::string(EVENT_NAME))
{
    SetContext(std::move(system), action);
    // AppActionValue names a key but no value type, so the value goes through SetValue instead of
    // SetParameter.
    SetValue(AppActionValue::KEY, value);
}

PlayerInteractionSchema::PlayerInteractionSchema(std::string system, InteractionAction action,
                                                 std::string value)
    : ClosedSchema(std::string(EVENT_NAME))
{
    SetContext(std::move(system), action);
    SetValue(AppActionValue::KEY, std::move(value));
}

void PlayerInteractionSchema::SetContext(std::string system, InteractionAction action)
{
    SetParameter<AppActionContext>(std::move(system));
    SetParameter<AppActionType>(std::string(ActionName(action)));
}

} // namespace MWAnalytics::Analytics
