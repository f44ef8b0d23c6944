/*
 * Checks UTF-8 decoding and encoding from three sides: lenient reading that turns each bad byte
 * into a replacement character, strict decoding that reports length 0 for bad input, and a round
 * trip that appends each code point and decodes it back. Two tests walk tables of byte sequences;
 * the third generates its input and requires both decoders to agree on it.
 */
#include "platform/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>

using Engine::Utf8;

namespace
{

// The loop has no increment because Next takes the index by reference and moves it past what it
// read; a call that left it in place would make this loop endless.
std::u32string ReadLeniently(std::string_view text)
{
    std::u32string out;
    for (size_t i = 0; i < text.size();)
        out.push_back(Utf8::Next(text, i));
    return out;
}

TEST(Utf8Test, NextDecodesGoodTextAndReplacesEachBadByte)
{
    struct Case
    {
        const char* what;
        std::string text;
        std::u32string expected;
    };
    const char32_t R = Utf8::REPLACEMENT;
    // A broken sequence costs one replacement per byte, not one in total: E2 82 gives two, F4 90
    // 80 80 gives four. The literal for E2 followed by A is split because A is a hex digit and
    // would otherwise be read as part of the escape.
    const Case cases[] = {
        {"ascii", "Ab", U"Ab"},
        {"two to four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u00E9\u20AC\U0001F600"},
        {"stray continuation", "a\x80z", std::u32string{U'a', R, U'z'}},
        {"truncated", "\xE2\x82", std::u32string{R, R}},
        {"lead without continuation",
         "\xE2"
         "A",
         std::u32string{R, U'A'}},
        {"overlong", "\xC0\xAF", std::u32string{R, R}},
        {"surrogate", "\xED\xA0\x80", std::u32string{R, R, R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", std::u32string{R, R, R, R}},
        {"no lead byte at all", "\xFF\xF8", std::u32string{R, R}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadLeniently(c.text), c.expected) << c.what;
}

// The strict decoder at the edges of each sequence length, of the surrogates and of the code
// space, also from the middle of a text (the JSON writer decodes at an offset).
TEST(Utf8Test, DecodeAcceptsOnlyShortestFormsOfValidCodePoints)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        size_t length; // 0: refused
        char32_t codePoint;
    };
    using namespace std::string_literals;
    // NUL needs the s suffix: built from a plain pointer, the string would end at the zero byte
    // and be empty.
    const Case cases[] = {
        {"NUL", "\0"s, 1, 0},
        {"last one-byte", "\x7F", 1, 0x7F},
        {"first two-byte", "\xC2\x80", 2, 0x80},
        {"last two-byte", "\xDF\xBF", 2, 0x7FF},
        {"first three-byte", "\xE0\xA0\x80", 3, 0x800},
        {"before the surrogates", "\xED\x9F\xBF", 3, 0xD7FF},
        {"after the surrogates", "\xEE\x80\x80", 3, 0xE000},
        {"last three-byte", "\xEF\xBF\xBF", 3, 0xFFFF},
        {"first four-byte", "\xF0\x90\x80\x80", 4, 0x10000},
        {"last code point", "\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
        {"overlong two-byte C0", "\xC0\x80", 0, 0},
        {"overlong two-byte C1", "\xC1\xBF", 0, 0},
        {"overlong three-byte", "\xE0\x9F\xBF", 0, 0},
        {"overlong four-byte", "\xF0\x8F\xBF\xBF", 0, 0},
        {"first surrogate", "\xED\xA0\x80", 0, 0},
        {"last surrogate", "\xED\xBF\xBF", 0, 0},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 0, 0},
        {"lead F5", "\xF5\x80\x80\x80", 0, 0},
        {"stray continuation", "\x80", 0, 0},
        {"cut short", "\xF0\x9F\x98", 0, 0},
        {"continuation replaced by ASCII",
         "\xC3"
         "A",
         0, 0},
    };
    for (const Case& c : cases)
    {
        const std::string text = "ab" + c.bytes;
        // A sentinel: after a refusal the '?' must still be there, so Decode may write its output
        // only on success.
        char32_t codePoint = U'?';
        EXPECT_EQ(Utf8::Decode(text, 2, codePoint), c.length) << c.what;
        EXPECT_EQ(codePoint, c.length ? c.codePoint : U'?') << c.what;
    }
}

TEST(Utf8Test, EveryCodePointAppendsToTheShortestFormAndDecodesBack)
{
    std::string text;
    for (char32_t cp = 0; cp <= Utf8::MAX_CODE_POINT; ++cp)
    {
        // Surrogates have no valid UTF-8 form, so the round trip leaves them out.
        if (cp >= 0xD800 && cp <= 0xDFFF)
            continue;
        text.clear();
        Utf8::Append(text, cp);
        const size_t expectedLength = cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
        char32_t decoded = 0;
        ASSERT_EQ(text.size(), expectedLength) << std::hex << static_cast<uint32_t>(cp);
        ASSERT_EQ(Utf8::Decode(text, 0, decoded), expectedLength) << std::hex << static_cast<uint32_t>(cp);
        ASSERT_EQ(decoded, cp);
        size_t index = 0;
        ASSERT_EQ(Utf8::Next(text, index), cp);
        ASSERT_EQ(index, expectedLength);
    }
}

} // namespace
