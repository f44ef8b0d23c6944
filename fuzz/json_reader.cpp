// The framework's JSON reader on any text: it never crashes, and what it reads the writer can
// write, in both forms, as text the reader reads back to the same values.

#include "JsonFuzzSupport.h"
#include "framework/core/Json/JsonSerializer.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using MWCore::Utils::JsonSerializer;
using MWCore::Utils::JsonValue;

using Fuzz::Require;
using Fuzz::SameValues;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::optional<JsonValue> value =
        JsonSerializer::JsonDecode(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!value)
        return 0;

    std::optional<std::string> compact = JsonSerializer::JsonEncode(*value);
    Require(compact.has_value());
    std::optional<JsonValue> reread = JsonSerializer::JsonDecode(*compact);
    Require(reread.has_value());
    // A long of more than 15 digits loses digits in the first write; from then on every value
    // keeps its number (a whole float may come back as an integer).
    std::optional<std::string> again = JsonSerializer::JsonEncode(*reread);
    Require(again.has_value());
    std::optional<JsonValue> rereadAgain = JsonSerializer::JsonDecode(*again);
    Require(rereadAgain.has_value() && SameValues(*rereadAgain, *reread));

    std::optional<std::string> pretty = JsonSerializer::JsonEncode(*reread, true);
    Require(pretty.has_value());
    std::optional<JsonValue> fromPretty = JsonSerializer::JsonDecode(*pretty);
    Require(fromPretty.has_value() && SameValues(*fromPretty, *reread));
    return 0;
}
