/*
 * Turns UTF-8 bytes into code points and back. ReadLead classifies the first byte; Decode folds
 * the continuation bytes into its bits and only then tests the value against the limits. Next
 * relies on Decode and turns a failure into one replacement character and a step of one byte.
 * Append goes the other way, choosing the length from the size of the value.
 */
#include "platform/core/Utf8.h"

#include <cstdint>

namespace Engine
{
namespace
{
struct SequenceStart
{
    size_t length;    // 0 when the byte cannot start a sequence
    char32_t bits;    // the lead byte's share of the code point
    char32_t minimum; // below this the sequence is an overlong form
};

// 0xC0 and 0xC1 could only start overlong forms and 0xF5 and up only values past U+10FFFF, so
// they start nothing.
SequenceStart ReadLead(uint8_t lead)
{
    if (lead < 0x80)
        return {1, lead, 0};
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2, char32_t{lead} & 0x1F, 0x80};
    if (lead >= 0xE0 && lead <= 0xEF)
        return {3, char32_t{lead} & 0x0F, 0x800};
    if (lead >= 0xF0 && lead <= 0xF4)
        return {4, char32_t{lead} & 0x07, 0x10000};
    return {0, 0, 0};
}

bool IsSurrogate(char32_t codePoint)
{
    return codePoint >= 0xD800 && codePoint <= 0xDFFF;
}
} // namespace

size_t Utf8::Decode(std::string_view text, size_t index, char32_t& codePoint)
{
    // This byte is read before any bounds check, so index must be below text.size(); that also
    // keeps the subtraction below from wrapping.
    const SequenceStart start = ReadLead(static_cast<uint8_t>(text[index]));
    if (start.length == 0 || start.length > text.size() - index)
        return 0;
    char32_t value = start.bits;
    for (size_t k = 1; k < start.length; ++k)
    {
        const auto next = static_cast<uint8_t>(text[index + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends as
        // 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    // Well-formed bytes can still be refused: E0 80 80 gives 0, below the minimum 0x800, ED A0 80
    // gives the surrogate 0xD800, and F4 90 80 80 gives 0x110000.
    if (value < start.minimum || value > MAX_CODE_POINT || IsSurrogate(value))
        return 0;
    codePoint = value;
    return start.length;
}

char32_t Utf8::Next(std::string_view text, size_t& index)
{
    // Preset because Decode leaves codePoint alone when it fails.
    char32_t codePoint = REPLACEMENT;
    const size_t length = Decode(text, index, codePoint);
    index += length == 0 ? 1 : length;
    return codePoint;
}

void Utf8::Append(std::string& out, char32_t cp)
{
    if (cp < 0x80)
    {
        out.push_back(static_cast<char>(cp));
    }
    else if (cp < 0x800)
    {
        const char bytes[2] = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
        out.append(bytes, 2);
    }
    else if (cp < 0x10000)
    {
        const char bytes[3] = {static_cast<char>(0xE0 | (cp >> 12)),
                               static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                               static_cast<char>(0x80 | (cp & 0x3F))};
        out.append(bytes, 3);
    }
    else
    {
        const char bytes[4] = {
            static_cast<char>(0xF0 | (cp >> 18)), static_cast<char>(0x80 | ((cp >> 12) & 0x3F)),
            static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
        out.append(bytes, 4);
    }
}

} // namespace Engine
