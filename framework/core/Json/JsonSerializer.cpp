/*
 * Converts between values and JSON text by building a temporary JsonWriter or JsonReader for each
 * call, so nothing is kept between calls.
 */
#include "framework/core/Json/JsonSerializer.h"

#include "framework/core/Json/JsonReader.h"
#include "framework/core/Json/JsonWriter.h"

namespace MWCore::Utils
{

std::optional<std::string> JsonSerializer::JsonEncode(const JsonValue& value, bool isPretty)
{
    std::string text;
    text.reserve(INITIAL_TEXT_CAPACITY);
    // A failed write leaves a partial text, which is dropped here with the local string.
    if (!JsonEncodeInto(value, isPretty, text))
        return std::nullopt;
    return text;
}

bool JsonSerializer::JsonEncodeInto(const JsonValue& value, bool isPretty, std::string& out)
{
    // `out` isn't cleared, so existing content stays in front.
    return JsonWriter(out, isPretty).Write(value);
}

std::optional<std::string> JsonSerializer::JsonEncode(const JsonObject& object, bool isPretty)
{
    std::string text;
    text.reserve(INITIAL_TEXT_CAPACITY);
    if (!JsonWriter(text, isPretty).Write(object))
        return std::nullopt;
    return text;
}

std::optional<JsonValue> JsonSerializer::JsonDecode(std::string_view text)
{
    return JsonReader(text).Read();
}

} // namespace MWCore::Utils
