#include "framework/core/Json/JsonWriter.h"

#include "platform/core/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace MWCore::Utils
{
namespace
{
constexpr char HEX_DIGITS[] = "0123456789abcdef";
// Integers below this magnitude have at most 15 digits, so the double form is the same text.
constexpr int64_t EXACT_INTEGER_LIMIT = 1000000000000000LL;

// 1 for a byte written as it is, 0 for one that needs an escape or starts a UTF-8 sequence.
constexpr auto MakePlainTable()
{
    struct Table
    {
        bool plain[256];
    } table{};
    for (int c = 32; c <= 126; ++c)
        table.plain[c] = c != '"' && c != '\\';
    return table;
}
constexpr auto PLAIN = MakePlainTable();

void AppendUnicodeEscape(std::string& out, uint32_t unit)
{
    char escape[6] = {'\\',
                      'u',
                      HEX_DIGITS[(unit >> 12) & 0xF],
                      HEX_DIGITS[(unit >> 8) & 0xF],
                      HEX_DIGITS[(unit >> 4) & 0xF],
                      HEX_DIGITS[unit & 0xF]};
    out.append(escape, sizeof escape);
}

void AppendControlEscape(std::string& out, unsigned char c)
{
    switch (c)
    {
    case '"':
        out.append("\\\"", 2);
        return;
    case '\\':
        out.append("\\\\", 2);
        return;
    case '\b':
        out.append("\\b", 2);
        return;
    case '\t':
        out.append("\\t", 2);
        return;
    case '\n':
        out.append("\\n", 2);
        return;
    case '\f':
        out.append("\\f", 2);
        return;
    case '\r':
        out.append("\\r", 2);
        return;
    default:
        AppendUnicodeEscape(out, c);
        return;
    }
}
} // namespace

void JsonWriter::AppendString(std::string& out, std::string_view text)
{
    out.push_back('"');
    size_t i = 0;
    while (i < text.size())
    {
        size_t runStart = i;
        while (i < text.size() && PLAIN.plain[static_cast<unsigned char>(text[i])])
            ++i;
        out.append(text.data() + runStart, i - runStart);
        if (i == text.size())
            break;

        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80)
        {
            AppendControlEscape(out, c);
            ++i;
            continue;
        }
        // Outside ASCII every UTF-16 code unit is escaped, so a character past U+FFFF becomes a
        // surrogate pair. Bytes that are not UTF-8 are written as U+FFFD, one per byte.
        char32_t cp = 0;
        const size_t length = Engine::Utf8::Decode(text, i, cp);
        if (length == 0)
        {
            AppendUnicodeEscape(out, Engine::Utf8::REPLACEMENT);
            ++i;
            continue;
        }
        if (cp >= 0x10000)
        {
            cp -= 0x10000;
            AppendUnicodeEscape(out, 0xD800 + (cp >> 10));
            AppendUnicodeEscape(out, 0xDC00 + (cp & 0x3FF));
        }
        else
        {
            AppendUnicodeEscape(out, cp);
        }
        i += length;
    }
    out.push_back('"');
}

// The general format with at most 15 significant digits, trailing zeros dropped, "." as the
// point and scientific notation ("E", sign, at least two exponent digits) for decimal exponents
// below -4 or from 15 up: what printf's "%.15G" gives in the C locale, without the locale.
bool JsonWriter::CanWriteNumber(double value)
{
    return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
}

bool JsonWriter::AppendNumber(std::string& out, double value)
{
    if (!CanWriteNumber(value))
        return false;
    char text[40];
    std::to_chars_result result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
    std::replace(text, result.ptr, 'e', 'E');
    out.append(text, static_cast<size_t>(result.ptr - text));
    return true;
}

void JsonWriter::AppendInteger(std::string& out, int64_t value)
{
    if (value > -EXACT_INTEGER_LIMIT && value < EXACT_INTEGER_LIMIT)
    {
        char text[24];
        std::to_chars_result result = std::to_chars(text, text + sizeof text, value);
        out.append(text, static_cast<size_t>(result.ptr - text));
        return;
    }
    // Every number goes through a double with 15 digits, so a long this large loses digits;
    // the save store keeps longs as text for that reason.
    AppendNumber(out, static_cast<double>(value));
}

bool JsonWriter::WriteValue(const JsonValue& value, int level)
{
    switch (value.Kind())
    {
    case JsonKind::STRING:
        AppendString(m_out, *value.AsString());
        return true;
    case JsonKind::OBJECT:
    case JsonKind::ARRAY:
        return WriteContainer(value, level);
    case JsonKind::INT32:
        AppendInteger(m_out, *value.AsInt32());
        return true;
    case JsonKind::INT64:
        AppendInteger(m_out, *value.AsInt64());
        return true;
    case JsonKind::FLOAT:
        return AppendNumber(m_out, static_cast<double>(*value.AsFloat()));
    case JsonKind::DOUBLE:
        return AppendNumber(m_out, *value.AsDouble());
    case JsonKind::NULL_VALUE:
        m_out.append("null", 4);
        return true;
    case JsonKind::BOOL:
        if (*value.AsBool())
            m_out.append("true", 4);
        else
            m_out.append("false", 5);
        return true;
    }
    return false;
}

bool JsonWriter::Write(const JsonObject& object)
{
    ++m_depth;
    bool written = m_isPretty ? WritePrettyObject(object, 0) : WriteObject(object, 0);
    --m_depth;
    return written;
}

bool JsonWriter::WriteContainer(const JsonValue& value, int level)
{
    if (m_depth >= MAX_DEPTH)
        return false;
    ++m_depth;
    bool written;
    if (const JsonArray* array = value.AsArray())
        written = WriteArray(*array, level);
    else if (m_isPretty)
        written = WritePrettyObject(*value.AsObject(), level);
    else
        written = WriteObject(*value.AsObject(), level);
    --m_depth;
    return written;
}

bool JsonWriter::WriteObject(const JsonObject& object, int level)
{
    m_out.push_back('{');
    bool first = true;
    for (const auto& [key, member] : object)
    {
        if (!first)
            m_out.append(", ", 2);
        first = false;
        AppendString(m_out, key);
        m_out.push_back(':');
        if (!WriteValue(member, level + 1))
            return false;
    }
    m_out.push_back('}');
    return true;
}

// Keys sorted, one member per line indented by 3 x level + 3 spaces.
bool JsonWriter::WritePrettyObject(const JsonObject& object, int level)
{
    std::vector<const JsonObject::Member*> members;
    members.reserve(object.Size());
    for (const JsonObject::Member& member : object)
        members.push_back(&member);
    std::sort(members.begin(), members.end(),
              [](const JsonObject::Member* a, const JsonObject::Member* b) { return a->first < b->first; });

    m_out.append("{\n", 2);
    bool first = true;
    for (const JsonObject::Member* member : members)
    {
        if (!first)
            m_out.append(",\n", 2);
        first = false;
        AppendIndent(3 * level + 3);
        AppendString(m_out, member->first);
        m_out.push_back(':');
        if (!WriteValue(member->second, level + 1))
            return false;
    }
    m_out.push_back('\n');
    AppendIndent(3 * level);
    m_out.push_back('}');
    return true;
}

bool JsonWriter::WriteArray(const JsonArray& array, int level)
{
    m_out.push_back('[');
    bool first = true;
    for (const JsonValue& element : array)
    {
        if (!first)
            m_out.append(", ", 2);
        first = false;
        // An array adds no indentation level to the objects inside it.
        if (!WriteValue(element, level))
            return false;
    }
    m_out.push_back(']');
    return true;
}

void JsonWriter::AppendIndent(int spaces)
{
    m_out.append(static_cast<size_t>(spaces), ' ');
}

} // namespace MWCore::Utils
