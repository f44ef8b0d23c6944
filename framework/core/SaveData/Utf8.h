#pragma once
// UTF-8 sequences as the JSON text needs them: decoding one (rejecting overlong forms,
// surrogates and code points past U+10FFFF) and appending one.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace MWCore::Utils
{

class Utf8
{
public:
    static constexpr uint32_t REPLACEMENT_CHARACTER = 0xFFFD;

    // The length of the valid sequence at text[i] (with its code point in *codePoint), or 0
    // when the bytes there are not UTF-8.
    static size_t Decode(std::string_view text, size_t i, uint32_t* codePoint);
    static void Append(std::string& out, uint32_t codePoint);
};

} // namespace MWCore::Utils
