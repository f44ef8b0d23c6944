#pragma once
// UTF-8 text one code point at a time. Decode is strict: it accepts only the shortest form of
// a code point up to U+10FFFF that is not a surrogate, and a sequence cut short by the end of
// the text is not one. Next is the lenient reading for text from outside: a byte that does not
// start a valid sequence gives U+FFFD and is skipped on its own, so the reader never stops.

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine
{

class Utf8
{
public:
    static constexpr char32_t REPLACEMENT = 0xFFFD;
    static constexpr char32_t MAX_CODE_POINT = 0x10FFFF;

    // The length (1 to 4) of the valid sequence at text[index], with its code point in
    // codePoint; 0, with codePoint untouched, when the bytes there are not UTF-8.
    static size_t Decode(std::string_view text, size_t index, char32_t& codePoint);
    // The code point at `index`, advancing `index` past it; U+FFFD for a malformed byte, which
    // is skipped alone. Call while index < text.size().
    static char32_t Next(std::string_view text, size_t& index);
    // The shortest sequence of a code point up to U+10FFFF that is not a surrogate.
    static void Append(std::string& out, char32_t codePoint);
};

} // namespace Engine
