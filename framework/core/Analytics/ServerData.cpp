/*
 * Parses a response text and moves its object's members into a typed record.
 */
#include "framework/core/Analytics/ServerData.h"

#include "framework/core/Json/JsonReader.h"

#include <utility>

namespace MWAnalytics::Analytics
{

std::optional<ServerData> ServerData::CreateFromJSON(std::string_view json, ServerDataType type)
{
    std::optional<MWCore::Utils::JsonValue> value = MWCore::Utils::JsonReader(json).Read();
    // Text that cannot be read and values that are not objects both end as null here.
    MWCore::Utils::JsonObject* object = value ? value->AsObject() : nullptr;
    if (!object)
        return std::nullopt;
    return ServerData{type, std::move(*object)};
}

} // namespace MWAnalytics::Analytics
