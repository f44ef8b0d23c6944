/*
 * Converts bytes to Base64 text and back, three bytes to four characters of six bits each. Encode
 * pads the last group with '='. Decode looks characters up in a table built at compile time, skips
 * whitespace, takes text with or without padding, and returns nullopt for a foreign character or a
 * wrong ending.
 */
#include "framework/core/Encoding/Base64.h"

#include <cstdint>

namespace MWCore::Utils
{
namespace
{
constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Both marks are negative, so one sign test separates them from the values 0 to 63.
constexpr int8_t SKIP = -2;
constexpr int8_t INVALID = -1;

constexpr auto MakeDecodeTable()
{
    struct Table
    {
        int8_t value[256];
    } table{};
    // '=' stays INVALID like other characters outside the alphabet, so Decode must test for it
    // before refusing.
    for (int8_t& v : table.value)
        v = INVALID;
    for (int i = 0; i < 64; ++i)
        table.value[static_cast<unsigned char>(ALPHABET[i])] = static_cast<int8_t>(i);
    for (char c : {' ', '\t', '\r', '\n'})
        table.value[static_cast<unsigned char>(c)] = SKIP;
    return table;
}
constexpr auto DECODE = MakeDecodeTable();
} // namespace

std::string Base64::Encode(std::string_view bytes)
{
    std::string text;
    // Rounds up to whole groups: 5 bytes give 7 / 3 * 4 = 8 characters.
    text.resize((bytes.size() + 2) / 3 * 4);
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    char* out = text.data();
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3)
    {
        uint32_t group = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
        *out++ = ALPHABET[group >> 18];
        *out++ = ALPHABET[(group >> 12) & 0x3F];
        *out++ = ALPHABET[(group >> 6) & 0x3F];
        *out++ = ALPHABET[group & 0x3F];
    }
    size_t rest = bytes.size() - i;
    if (rest > 0)
    {
        // The missing bytes count as zero bits: "M" becomes "TQ==" and "Ma" becomes "TWE=".
        uint32_t group = uint32_t{in[i]} << 16;
        if (rest == 2)
            group |= uint32_t{in[i + 1]} << 8;
        *out++ = ALPHABET[group >> 18];
        *out++ = ALPHABET[(group >> 12) & 0x3F];
        *out++ = rest == 2 ? ALPHABET[(group >> 6) & 0x3F] : '=';
        *out++ = '=';
    }
    return text;
}

std::optional<std::string> Base64::Decode(std::string_view text)
{
    std::string bytes;
    // An upper bound, cut to the real length at the end: 6 characters reserve 6 / 4 * 3 + 3 = 6
    // bytes and yield at most 4.
    bytes.resize(text.size() / 4 * 3 + 3);
    char* out = bytes.data();
    uint32_t group = 0;
    int count = 0; // sextets in `group`
    size_t i = 0;
    for (; i < text.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int8_t value = DECODE.value[c];
        if (value < 0)
        {
            if (value == SKIP)
                continue;
            if (c == '=')
                break;
            return std::nullopt;
        }
        group = (group << 6) | static_cast<uint32_t>(value);
        if (++count == 4)
        {
            *out++ = static_cast<char>(group >> 16);
            *out++ = static_cast<char>((group >> 8) & 0xFF);
            *out++ = static_cast<char>(group & 0xFF);
            group = 0;
            count = 0;
        }
    }
    int fill = 0;
    // After the first '=' only more '=' and whitespace may follow.
    for (; i < text.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '=')
            ++fill;
        else if (DECODE.value[c] != SKIP)
            return std::nullopt;
    }
    // A last group of 2 or 3 sextets carries 1 or 2 bytes; a single sextet cannot end the text.
    if (count == 1 || (fill > 0 && count + fill != 4))
        return std::nullopt;
    // "TQ" holds the values 19 and 16, so the group is 1232, and 1232 >> 4 = 77, which is 'M'; the
    // low 4 bits are filler.
    if (count == 2)
    {
        *out++ = static_cast<char>(group >> 4);
    }
    else if (count == 3)
    {
        *out++ = static_cast<char>(group >> 10);
        *out++ = static_cast<char>((group >> 2) & 0xFF);
    }
    bytes.resize(static_cast<size_t>(out - bytes.data()));
    return bytes;
}

} // namespace MWCore::Utils
