#pragma once
// The typed parameter kinds of the analytics records: each names one key of a record's
// parameters and the type of value kept under it. Records set them with
// BaseSchema::SetParameter<Kind>(value). 64-bit values are kept as decimal text, since the JSON
// text carries numbers as doubles and would round them.

#include <cstdint>
#include <string>
#include <string_view>

namespace MWAnalytics::Analytics
{

template <typename TValue> struct ParameterKind
{
    using ValueType = TValue;
};

// Milliseconds since 1970-01-01 UTC when the record was made.
struct EventInfoCreated : ParameterKind<int64_t>
{
    static constexpr std::string_view KEY = "event_info_created";
};
// The device's offset from UTC in hours (fractional: +5:30 is 5.5).
struct EventInfoTimezoneOffset : ParameterKind<float>
{
    static constexpr std::string_view KEY = "event_info_timezone_offset";
};
struct AppSessionID : ParameterKind<std::string>
{
    static constexpr std::string_view KEY = "app_session_id";
};
struct GameSessionID : ParameterKind<std::string>
{
    static constexpr std::string_view KEY = "game_session_id";
};
struct GameDeviceVersion : ParameterKind<std::string>
{
    static constexpr std::string_view KEY = "game_device_version";
    static constexpr std::string_view VALUE = "0.0.1.0";
};
struct GameInfoID : ParameterKind<std::string>
{
    static constexpr std::string_view KEY = "game_info_id";
};
struct GameVendorID : ParameterKind<std::string>
{
    static constexpr std::string_view KEY = "game_vendor_id";
};
// Milliseconds since 1970-01-01 UTC when the record was prepared for sending.
struct EventInfoSubmitted : ParameterKind<int64_t>
{
    static constexpr std::string_view KEY = "event_info_submitted";
};
struct EventInfoType : ParameterKind<std::string>
{
    static constexpr std::string_view KEY = "event_info_type";
};
struct EventJointID : ParameterKind<std::string>
{
    static constexpr std::string_view KEY = "event_join_id";
};
struct GameLevelValue : ParameterKind<int32_t>
{
    static constexpr std::string_view KEY = "game_level_value";
};
struct GameStageValue : ParameterKind<int32_t>
{
    static constexpr std::string_view KEY = "game_stage_value";
};
struct GameStageContext : ParameterKind<std::string>
{
    static constexpr std::string_view KEY = "game_stage_context";
};
struct AppActionContext : ParameterKind<std::string>
{
    static constexpr std::string_view KEY = "app_action_context";
};
struct AppActionType : ParameterKind<std::string>
{
    static constexpr std::string_view KEY = "app_action_type";
};
// The value of a player interaction: a bool, a number (64-bit as text) or a text; the record's
// constructor picks the kind.
struct AppActionValue
{
    static constexpr std::string_view KEY = "app_action_value";
};
struct AppAdValue : ParameterKind<int32_t>
{
    static constexpr std::string_view KEY = "app_ad_value";
};
struct AppPlayTime : ParameterKind<int64_t>
{
    static constexpr std::string_view KEY = "app_play_time";
};
struct AppAdTime : ParameterKind<int64_t>
{
    static constexpr std::string_view KEY = "app_ad_time";
};
struct GameDevicePlatform : ParameterKind<std::string>
{
    static constexpr std::string_view KEY = "game_device_platform";
};

// The indexed parameters of generic events: "generic_" + type + "_" + index.
enum class GenericParameterType : int32_t
{
    BOOL = 0,
    INT = 1,
    FLOAT = 2,
    STRING = 3,
    OTHER = 4, // named "unkown" on the wire, as the receiving side spells it
};

class GenericParameter
{
public:
    static constexpr int32_t MIN_INDEX = 0;
    static constexpr int32_t MAX_INDEX = 4;

    static bool IsValidIndex(int32_t index) { return index >= MIN_INDEX && index <= MAX_INDEX; }
    static std::string_view TypeName(GenericParameterType type);
    // "generic_int_2": text that lives for the whole program; "" for an index out of range.
    static std::string_view Key(GenericParameterType type, int32_t index);
};

} // namespace MWAnalytics::Analytics
