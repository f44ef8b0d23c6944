// Base64 as the save envelope stores its payload, and as other encoders may have written it.

#include "framework/core/Encoding/Base64.h"

#include <gtest/gtest.h>

namespace MWCore::Utils
{
namespace
{

// Checks Base64 in both directions on inputs of zero to six bytes, which cover the three endings:
// two padding signs, one or none. The last pair reaches both '+' and '/'.
TEST(Base64Test, EncodesAndDecodesTheStandardVectors)
{
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xFB\xFF", "+/8="},
    };
    for (const auto& [bytes, text] : vectors)
    {
        EXPECT_EQ(Base64::Encode(bytes), text);
        EXPECT_EQ(Base64::Decode(text), bytes) << text;
    }
}

TEST(Base64Test, DecodesWrappedOrUnpaddedTextAndRefusesTheRest)
{
    EXPECT_EQ(Base64::Decode("Zm9v\r\nYmFy\n"), "foobar");
    // Two leftover characters carry 12 bits, enough for one byte without padding.
    EXPECT_EQ(Base64::Decode("Zm9vYg"), "foob");
    EXPECT_EQ(Base64::Decode("Zm8 = "), "fo");
    // A single leftover character has just 6 bits, less than a byte. The others have wrong or
    // misplaced padding, data after it, or characters outside the standard alphabet.
    for (const char* bad : {"Z", "Zm9vY", "Zg=", "Zg===", "Zg==Zg==", "Zm9v!", "Zm-_", "=Zg", "Zg=x"})
        EXPECT_FALSE(Base64::Decode(bad).has_value()) << bad;
}

} // namespace
} // namespace MWCore::Utils
