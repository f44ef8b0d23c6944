/*
 * Parses JSON text by recursive descent over one cursor, m_pos, which the parse methods share and
 * move forward up to m_end. Read starts at depth 0, and ParseValue picks a parser from the first
 * character; objects and arrays call ParseValue again for their contents. Strings are built from
 * copied runs, escapes and checked UTF-8, while numbers are first cut out as a token and then
 * converted by the helpers above the class methods. A false from any step is passed straight up,
 * and Read turns it into nullopt, so a partly built value never reaches the caller.
 */
#include "framework/core/Json/JsonReader.h"

#include "platform/core/HexDigit.h"
#include "platform/core/Utf8.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <system_error>

namespace MWCore::Utils
{
namespace
{
constexpr int64_t INT32_MAGNITUDE = std::numeric_limits<int32_t>::max();

constexpr auto MakeNumberCharTable()
{
    struct Table
    {
        bool number[256];
    } table{};
    // The cast to unsigned char keeps a byte of 0x80 or more from becoming a negative index where
    // char is signed.
    for (const char* c = "0123456789+-.eE"; *c; ++c)
        table.number[static_cast<unsigned char>(*c)] = true;
    return table;
}
constexpr auto NUMBER_CHARS = MakeNumberCharTable();

// from_chars gives the same error for too large and too small, so the sign of the exponent tells
// them apart.
bool HasNegativeExponent(std::string_view token)
{
    return token.find("e-") != std::string_view::npos || token.find("E-") != std::string_view::npos;
}

// A token with a "." (or an exponent) as a 32-bit float. A value too large for a float fails;
// one too small becomes zero (or the nearest subnormal), as a float parse would round it.
bool ParseFloatToken(std::string_view token, JsonValue& out)
{
    const char* first = token.data();
    const char* last = first + token.size();
    float value = 0.0f;
    std::from_chars_result result = std::from_chars(first, last, value);
    if (result.ec == std::errc() && result.ptr == last)
    {
        out = JsonValue(value);
        return true;
    }
    // Only a well-formed token that missed the float range goes on; one with characters left over,
    // such as "1.5-2", fails here.
    if (result.ec != std::errc::result_out_of_range || result.ptr != last)
        return false;
    // The wider range of a double sorts out most cases: 1e39 parses but exceeds the float maximum
    // and fails, while 1e-50 parses and narrows to zero.
    double wide = 0.0;
    result = std::from_chars(first, last, wide);
    if (result.ec == std::errc() && result.ptr == last)
    {
        // This must come before the cast, because converting a double outside the float range is
        // undefined.
        if (wide > std::numeric_limits<float>::max() || wide < -std::numeric_limits<float>::max())
            return false;
        out = JsonValue(static_cast<float>(wide));
        return true;
    }
    // The token is beyond even a double: 1e-400 goes on to become zero, 1e400 fails.
    if (result.ec != std::errc::result_out_of_range || !HasNegativeExponent(token))
        return false;
    out = JsonValue(token.front() == '-' ? -0.0f : 0.0f);
    return true;
}

template <typename Integer> bool ParseIntegerToken(std::string_view token, Integer* value)
{
    const char* last = token.data() + token.size();
    std::from_chars_result result = std::from_chars(token.data(), last, *value);
    // Checking the end pointer matters because from_chars stops quietly at the first character it
    // can't use: "1-2" would otherwise read as 1.
    return result.ec == std::errc() && result.ptr == last;
}

// Integers by the token's length: up to 9 characters always fit 32 bits; 10 or 11 are parsed
// as 64-bit and kept as 32-bit when the magnitude allows; 12 and more are 64-bit.
bool ParseIntegerKindToken(std::string_view token, JsonValue& out)
{
    if (token.size() <= 9)
    {
        int32_t value = 0;
        if (!ParseIntegerToken(token, &value))
            return false;
        out = JsonValue(value);
        return true;
    }
    int64_t value = 0;
    if (!ParseIntegerToken(token, &value))
        return false;
    // The lower bound is -2147483647, so -2147483648 stays 64-bit although an int32_t could hold
    // it. 2147483647 becomes 32-bit and 2147483648 stays 64-bit.
    if (token.size() <= 11 && value >= -INT32_MAGNITUDE && value <= INT32_MAGNITUDE)
        out = JsonValue(static_cast<int32_t>(value));
    else
        out = JsonValue(value);
    return true;
}
} // namespace

// Only pointers into the text are kept, so the caller's buffer must outlive the call to Read.
JsonReader::JsonReader(std::string_view text) : m_pos(text.data()), m_end(text.data() + text.size()) {}

std::optional<JsonValue> JsonReader::Read()
{
    // A byte-order mark left by another writer is not part of the text.
    if (m_end - m_pos >= 3 && std::memcmp(m_pos, "\xEF\xBB\xBF", 3) == 0)
        m_pos += 3;
    JsonValue value;
    if (!ParseValue(value, 0))
        return std::nullopt;
    return value;
}

void JsonReader::SkipWhitespace()
{
    while (m_pos != m_end && (*m_pos == ' ' || *m_pos == '\n' || *m_pos == '\r' || *m_pos == '\t'))
        ++m_pos;
}

// On false, `out` may already hold something, since the literal cases assign it before checking
// the text; callers must then discard it.
bool JsonReader::ParseValue(JsonValue& out, int depth)
{
    SkipWhitespace();
    if (m_pos == m_end)
        return false;
    switch (*m_pos)
    {
    case '{':
        return ParseObject(out, depth + 1);
    case '[':
        return ParseArray(out, depth + 1);
    case '"':
    {
        std::string text;
        if (!ParseString(text))
            return false;
        out = JsonValue(std::move(text));
        return true;
    }
    case 't':
        out = JsonValue(true);
        return ParseLiteral("true");
    case 'f':
        out = JsonValue(false);
        return ParseLiteral("false");
    case 'n':
        out = JsonValue();
        return ParseLiteral("null");
    default:
        if (*m_pos == '-' || (*m_pos >= '0' && *m_pos <= '9'))
            return ParseNumber(out);
        return false;
    }
}

bool JsonReader::ParseObject(JsonValue& out, int depth)
{
    // The outermost container has depth 1, so 512 nested levels are read and the 513th fails.
    if (depth > MAX_DEPTH)
        return false;
    ++m_pos; // '{'
    JsonObject object;
    SkipWhitespace();
    // The empty object is handled before the loop because the loop demands a key each time round.
    // That is also why {"a":1,} fails: after the comma a quotation mark must follow.
    if (m_pos != m_end && *m_pos == '}')
    {
        ++m_pos;
        out = JsonValue(std::move(object));
        return true;
    }
    for (;;)
    {
        SkipWhitespace();
        if (m_pos == m_end || *m_pos != '"')
            return false;
        std::string key;
        if (!ParseString(key))
            return false;
        SkipWhitespace();
        if (m_pos == m_end || *m_pos != ':')
            return false;
        ++m_pos;
        JsonValue member;
        // The depth is passed on unchanged; ParseValue adds one if the member is itself a
        // container.
        if (!ParseValue(member, depth))
            return false;
        object.AppendUnchecked(std::move(key), std::move(member));
        SkipWhitespace();
        if (m_pos == m_end)
            return false;
        if (*m_pos == ',')
        {
            ++m_pos;
            continue;
        }
        if (*m_pos != '}')
            return false;
        ++m_pos;
        // This has to run after the last AppendUnchecked and before the object is moved out. The
        // empty-object path appends nothing and skips it.
        object.FinishAppending();
        out = JsonValue(std::move(object));
        return true;
    }
}

bool JsonReader::ParseArray(JsonValue& out, int depth)
{
    if (depth > MAX_DEPTH)
        return false;
    ++m_pos; // '['
    JsonArray array;
    SkipWhitespace();
    if (m_pos != m_end && *m_pos == ']')
    {
        ++m_pos;
        out = JsonValue(std::move(array));
        return true;
    }
    for (;;)
    {
        // The element is parsed in place, with no temporary to move. The reference from back()
        // stays valid because nested arrays grow their own vectors, not this one. After a trailing
        // comma, ParseValue meets ']' and fails.
        array.emplace_back();
        if (!ParseValue(array.back(), depth))
            return false;
        SkipWhitespace();
        if (m_pos == m_end)
            return false;
        if (*m_pos == ',')
        {
            ++m_pos;
            continue;
        }
        if (*m_pos != ']')
            return false;
        ++m_pos;
        out = JsonValue(std::move(array));
        return true;
    }
}

// Expects m_pos on the opening quotation mark and appends to `out`, so callers pass an empty
// string. On success m_pos is just past the closing mark.
bool JsonReader::ParseString(std::string& out)
{
    ++m_pos; // opening quotation mark
    for (;;)
    {
        // Plain ASCII is copied a run at a time. The run may be empty, as between two escapes in a
        // row.
        const char* runStart = m_pos;
        while (m_pos != m_end && *m_pos != '"' && *m_pos != '\\' && static_cast<unsigned char>(*m_pos) < 0x80)
            ++m_pos;
        out.append(runStart, static_cast<size_t>(m_pos - runStart));
        if (m_pos == m_end)
            return false;
        if (*m_pos == '"')
        {
            ++m_pos;
            return true;
        }
        if (*m_pos == '\\')
        {
            ++m_pos;
            if (!ParseEscape(out))
                return false;
            continue;
        }
        // Only a byte of 0x80 or more gets here, and the call consumes at least one byte, so the
        // loop always advances.
        AppendRawCharacter(out);
    }
}

// Text outside ASCII as another writer left it: a valid UTF-8 sequence is copied, any other
// byte becomes U+FFFD, so that every string read is valid UTF-8.
void JsonReader::AppendRawCharacter(std::string& out)
{
    const std::string_view rest(m_pos, static_cast<size_t>(m_end - m_pos));
    char32_t codePoint = 0;
    const size_t length = Engine::Utf8::Decode(rest, 0, codePoint);
    if (length == 0)
    {
        Engine::Utf8::Append(out, Engine::Utf8::REPLACEMENT);
        // Skipping a single byte lets decoding pick up again at the next one, so a valid character
        // right after a bad byte is kept.
        ++m_pos;
        return;
    }
    out.append(m_pos, length);
    m_pos += length;
}

// Starts just past the backslash; an unknown escape letter fails the whole text.
bool JsonReader::ParseEscape(std::string& out)
{
    if (m_pos == m_end)
        return false;
    char c = *m_pos++;
    switch (c)
    {
    case '"':
    case '\\':
    case '/':
        out.push_back(c);
        return true;
    case 'b':
        out.push_back('\b');
        return true;
    case 'f':
        out.push_back('\f');
        return true;
    case 'n':
        out.push_back('\n');
        return true;
    case 'r':
        out.push_back('\r');
        return true;
    case 't':
        out.push_back('\t');
        return true;
    case 'u':
        return ParseUnicodeEscape(out);
    default:
        return false;
    }
}

// "\uXXXX", joined with a following low-surrogate escape into one character. A surrogate that
// is not part of a pair has no UTF-8 form and becomes U+FFFD.
bool JsonReader::ParseUnicodeEscape(std::string& out)
{
    uint32_t unit = 0;
    if (!ReadHex4(&unit))
        return false;
    // Six characters are the length of a full second escape, so the size test must come before
    // m_pos[0] and m_pos[1] are read.
    if (unit >= 0xD800 && unit <= 0xDBFF && m_end - m_pos >= 6 && m_pos[0] == '\\' && m_pos[1] == 'u')
    {
        const char* afterHigh = m_pos;
        m_pos += 2;
        uint32_t low = 0;
        if (!ReadHex4(&low))
            return false;
        if (low >= 0xDC00 && low <= 0xDFFF)
        {
            // Each half carries ten bits. For D83D and DE00: 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            Engine::Utf8::Append(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
            return true;
        }
        // Going back means D800 followed by 0041 gives U+FFFD and then "A", and a second high
        // surrogate can still pair with what follows it.
        m_pos = afterHigh; // the next escape stands on its own
    }
    Engine::Utf8::Append(out, unit >= 0xD800 && unit <= 0xDFFF ? Engine::Utf8::REPLACEMENT : unit);
    return true;
}

// The cursor and `unit` change only once all four digits are valid. "00e9" builds up as 0, 0, 0xE,
// 0xE9.
bool JsonReader::ReadHex4(uint32_t* unit)
{
    if (m_end - m_pos < 4)
        return false;
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
    {
        const int digit = Engine::HexDigit::Value(m_pos[i]);
        if (digit < 0)
            return false;
        value = (value << 4) | static_cast<uint32_t>(digit);
    }
    m_pos += 4;
    *unit = value;
    return true;
}

// The token is the longest run of "0123456789+-.eE". With a "." it is a 32-bit float; an
// exponent form without "." (which the writer gives for doubles and large longs) is read as a
// float too rather than failing the whole text.
bool JsonReader::ParseNumber(JsonValue& out)
{
    const char* start = m_pos;
    bool isFloat = false;
    // The run takes signs and points in any order; the token parsers reject a malformed one, since
    // they must use it to its last character.
    while (m_pos != m_end && NUMBER_CHARS.number[static_cast<unsigned char>(*m_pos)])
    {
        isFloat |= *m_pos == '.' || *m_pos == 'e' || *m_pos == 'E';
        ++m_pos;
    }
    std::string_view token(start, static_cast<size_t>(m_pos - start));
    return isFloat ? ParseFloatToken(token, out) : ParseIntegerKindToken(token, out);
}

bool JsonReader::ParseLiteral(std::string_view literal)
{
    // The length is tested first so that memcmp can't read past m_end. What follows the literal is
    // left to the caller: in an array, "nullx" fails at the x.
    if (static_cast<size_t>(m_end - m_pos) < literal.size() ||
        std::memcmp(m_pos, literal.data(), literal.size()) != 0)
        return false;
    m_pos += literal.size();
    return true;
}

} // namespace MWCore::Utils
