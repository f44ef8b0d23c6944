#pragma once
// A record the server sent back to an HTTPRequester request: the kind the caller asked for and
// the members of the JSON object the response held.

#include "framework/core/Json/JsonValue.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace MWAnalytics::Analytics
{

enum class ServerDataType : int32_t
{
    GENERIC = 0, // any JSON object
};

struct ServerData
{
    ServerDataType type = ServerDataType::GENERIC;
    MWCore::Utils::JsonObject values;

    // Nullopt unless the text holds a JSON object (what follows the object is ignored).
    static std::optional<ServerData> CreateFromJSON(std::string_view json, ServerDataType type);
};

} // namespace MWAnalytics::Analytics
