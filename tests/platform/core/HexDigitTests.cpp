#include "platform/core/HexDigit.h"

#include <gtest/gtest.h>

using Engine::HexDigit;

namespace
{

// Every byte: the 22 digit characters have their values, every other byte (the neighbours of
// the digit ranges and bytes past 0x7F included) is refused.
TEST(HexDigitTest, ValuesEveryDigitOfEitherCaseAndRefusesEveryOtherByte)
{
    const std::string_view digits = "0123456789abcdef";
    const std::string_view upper = "ABCDEF";
    for (int byte = 0; byte < 256; ++byte)
    {
        const char c = static_cast<char>(byte);
        int expected = -1;
        if (size_t at = digits.find(c); at != std::string_view::npos)
            expected = static_cast<int>(at);
        else if (size_t atUpper = upper.find(c); atUpper != std::string_view::npos)
            expected = 10 + static_cast<int>(atUpper);
        EXPECT_EQ(HexDigit::Value(c), expected) << "byte " << byte;
    }
    static_assert(HexDigit::Value('F') == 15 && HexDigit::Value('g') == -1);
}

} // namespace
