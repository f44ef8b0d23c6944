/*
 * Pins the exact output of the URL encoder. One table runs through both the percent and the form
 * encoding, whose expected results differ only for a space; whole forms are then checked for field
 * order and separators.
 */
#include "platform/net/UrlEncoding.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{

TEST(UrlEncodingTest, EncodesEverythingButUnreservedCharacters)
{
    struct Case
    {
        // A std::string with an explicit length where needed, so that the row with an embedded NUL
        // keeps all 7 bytes.
        std::string text;
        std::string percent;
        std::string form;
    };
    const Case cases[] = {
        {"", "", ""},
        {"AZaz09-._~", "AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b", "a+b"},
        {"&=+%", "%26%3D%2B%25", "%26%3D%2B%25"}, // a literal + must not read back as a space
        {"/?#:@", "%2F%3F%23%3A%40", "%2F%3F%23%3A%40"},
        {"{\"k\":1}", "%7B%22k%22%3A1%7D", "%7B%22k%22%3A1%7D"},
        {"line\r\nbreak\t", "line%0D%0Abreak%09", "line%0D%0Abreak%09"},
        {"\xC3\xA9\xE2\x82\xAC", "%C3%A9%E2%82%AC", "%C3%A9%E2%82%AC"}, // UTF-8, byte by byte
        {std::string("nul\0end", 7), "nul%00end", "nul%00end"},
        {"\x7F\xFF", "%7F%FF", "%7F%FF"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(UrlEncoding::PercentEncode(c.text), c.percent) << c.text;
        EXPECT_EQ(UrlEncoding::FormEncodeComponent(c.text), c.form) << c.text;
    }
}

TEST(UrlEncodingTest, FormEncodesNamesAndValuesInKeyOrder)
{
    EXPECT_EQ(UrlEncoding::FormEncode({}), "");
    EXPECT_EQ(UrlEncoding::FormEncode({{"b", "x y"}, {"a", "1&2=3"}}), "a=1%262%3D3&b=x+y");
    // Names are escaped like values, and an empty value still keeps its equals sign.
    EXPECT_EQ(UrlEncoding::FormEncode({{"k=&", ""}}), "k%3D%26=");
}

} // namespace
