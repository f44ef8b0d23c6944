#pragma once
// Reading UTF-8 text one code point at a time. Malformed input (a stray continuation byte, a
// truncated or overlong sequence, a surrogate or a value past U+10FFFF) gives U+FFFD and skips
// one byte, so text from outside never stops the reader.

#include <cstddef>
#include <string_view>

namespace Engine
{

class Utf8
{
public:
    static constexpr char32_t REPLACEMENT = 0xFFFD;

    // The code point at `index`, advancing `index` past it. Call while index < text.size().
    static char32_t Next(std::string_view text, size_t& index);
};

} // namespace Engine
