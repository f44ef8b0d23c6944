#pragma once
// Writes a JsonValue as the framework's JSON text (see JsonSerializer for the rules). Appends
// to a caller's string so that a buffer can be reused.

#include "framework/core/Json/JsonReader.h"
#include "framework/core/Json/JsonValue.h"

#include <string>
#include <string_view>

namespace MWCore::Utils
{

class JsonWriter
{
public:
    // Deeper trees are refused: the reader would not read them back.
    static constexpr int MAX_DEPTH = JsonReader::MAX_DEPTH;

    JsonWriter(std::string& out, bool isPretty) : m_out(out), m_isPretty(isPretty) {}

    // False when the value cannot be written (a number for which CanWriteNumber is false, or
    // nesting past MAX_DEPTH); the output is then incomplete.
    bool Write(const JsonValue& value) { return WriteValue(value, 0); }
    bool Write(const JsonObject& object);

    static void AppendString(std::string& out, std::string_view text);
    // True for a number whose text the reader reads back: finite and within the float range,
    // since the reader reads every number with a point or an exponent as a 32-bit float.
    static bool CanWriteNumber(double value);
    // False, writing nothing, when CanWriteNumber is false.
    static bool AppendNumber(std::string& out, double value);
    static void AppendInteger(std::string& out, int64_t value);

private:
    bool WriteValue(const JsonValue& value, int level);
    bool WriteContainer(const JsonValue& value, int level);
    bool WriteObject(const JsonObject& object, int level);
    bool WritePrettyObject(const JsonObject& object, int level);
    bool WriteArray(const JsonArray& array, int level);
    void AppendIndent(int spaces);

    std::string& m_out;
    bool m_isPretty;
    int m_depth = 0;
};

} // namespace MWCore::Utils
