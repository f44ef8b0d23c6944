#pragma once
// Reads the framework's JSON text into a JsonValue (see JsonSerializer for the rules): one
// pass over the text, strings copied once, numbers parsed in place. Every string read is valid
// UTF-8: bytes that are not become U+FFFD.

#include "framework/core/Json/JsonValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace MWCore::Utils
{

class JsonReader
{
public:
    // Deeper nesting than this is treated as invalid text rather than risking the stack.
    static constexpr int MAX_DEPTH = 512;

    explicit JsonReader(std::string_view text);

    // The first complete value of the text (what follows it is ignored), or nullopt when the
    // text does not start with a valid value.
    std::optional<JsonValue> Read();

private:
    bool ParseValue(JsonValue& out, int depth);
    bool ParseObject(JsonValue& out, int depth);
    bool ParseArray(JsonValue& out, int depth);
    bool ParseString(std::string& out);
    void AppendRawCharacter(std::string& out);
    bool ParseEscape(std::string& out);
    bool ParseUnicodeEscape(std::string& out);
    bool ReadHex4(uint32_t* unit);
    bool ParseNumber(JsonValue& out);
    bool ParseLiteral(std::string_view literal);
    void SkipWhitespace();

    const char* m_pos;
    const char* m_end;
};

} // namespace MWCore::Utils
