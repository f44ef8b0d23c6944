#pragma once
// The framework's own JSON text, used for every save bucket's payload and envelope and for the
// analytics records.
//
// Writing: compact objects `{"a":1, "b":2}` (no space after the colon, ", " between members and
// between array elements), members in the object's order; strings with `\"`, `\\`, `\b`, `\t`,
// `\n`, `\f`, `\r`, every other code outside 32..126 as `\u` + four lower-case hex digits of its
// UTF-16 units, `/` as it is; every number as a double in the general format with at most 15
// significant digits ("%.15G" in the C locale: 5 -> `5`, 0.1f -> `0.100000001490116`,
// 2^-16 -> `1.52587890625E-05`). The pretty form sorts keys and puts each member on its own line,
// indented by three spaces per level. A number that does not read back (non-finite, or past the
// float range) cannot be written, nor nesting deeper than the reader reads.
//
// Reading: any JSON value; a number token (the longest run of "0123456789+-.eE") with a "." or
// an exponent becomes a 32-bit float; otherwise a 32-bit integer when it has at most 9
// characters, a 32-bit integer when it has 10 or 11 and its magnitude fits, else a 64-bit
// integer. A repeated member name keeps its last value; text after the first value is ignored;
// bytes that are not UTF-8 are read as U+FFFD.

#include "framework/core/Json/JsonValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace MWCore::Utils
{

class JsonSerializer
{
public:
    static constexpr size_t INITIAL_TEXT_CAPACITY = 2000;

    // The text, or nullopt when the value cannot be written.
    static std::optional<std::string> JsonEncode(const JsonValue& value, bool isPretty = false);
    // Appends the text to `out`; false (with `out` holding a partial text) when the value cannot
    // be written.
    static bool JsonEncodeInto(const JsonValue& value, bool isPretty, std::string& out);
    // The same for an object held on its own (a bucket's data), without copying it into a value.
    static std::optional<std::string> JsonEncode(const JsonObject& object, bool isPretty = false);

    // The value, or nullopt when the text is not valid.
    static std::optional<JsonValue> JsonDecode(std::string_view text);
};

} // namespace MWCore::Utils
