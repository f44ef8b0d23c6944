#pragma once
// An open record for the game's own reports: its name and join key are set by the caller, and it
// carries up to five indexed parameters of each type ("generic_int_0" .. "generic_int_4").
// When made it stores the current level and stage ("game_level_value", "game_stage_value").

#include "framework/core/Analytics/OpenSchema.h"
#include "framework/core/Json/JsonValue.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace MWAnalytics::Analytics
{

class GenericEvent : public OpenSchema
{
public:
    static constexpr std::string_view DEFAULT_EVENT_NAME = "generic_event";

    GenericEvent();
    explicit GenericEvent(std::string eventName);

    void SetEventName(std::string name) { SetEventNameValue(std::move(name)); }
    void SetUniqueKeyForJoin(std::string key) { SetJoinKey(std::move(key)); }

    // An index outside 0..4 sets nothing.
    void SetStringParam(int32_t index, std::string value);
    void SetIntParam(int32_t index, int32_t value);
    void SetFloatParam(int32_t index, float value);
    void SetBoolParam(int32_t index, bool value);
    // The parameter typed by the value's kind: bool, 32-bit integer, float and string take their
    // own names; any other kind is filed under "unkown".
    void SetParam(int32_t index, MWCore::Utils::JsonValue value);

private:
    void StoreCurrentProgress();
};

} // namespace MWAnalytics::Analytics
