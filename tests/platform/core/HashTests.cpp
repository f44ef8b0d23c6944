/*
 * Pins StringHash to 32-bit FNV-1a values and shows that it works both at run time and in constant
 * expressions. MotionFor is a small example of the second use, switching on a name's hash with
 * hashed literals as case labels.
 */
#include "platform/core/Hash.h"

#include <gtest/gtest.h>

#include <string>

using Engine::StringHash;

namespace
{

TEST(HashTest, MatchesTheFnv1aReferenceValues)
{
    struct Case
    {
        std::string_view text;
        uint32_t hash;
    };
    using namespace std::string_view_literals;
    const Case cases[] = {
        {"", 0x811C9DC5u},       {"a", 0xE40C292Cu},
        {"foobar", 0xBF9CF968u}, {"\xC3\xA9", 0x1E9DE8C1u}, // bytes above 0x7F count as unsigned
        {"a\0b"sv, 0x10F3ABD2u}, // the length is the string_view's, not up to a NUL
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(StringHash(c.text), c.hash);
    }
    EXPECT_EQ(StringHash(std::string("foobar")), 0xBF9CF968u);
    EXPECT_NE(StringHash("Run"), StringHash("run"));
}

enum class Motion
{
    IDLE,
    RUN,
    OTHER
};

constexpr Motion MotionFor(std::string_view stateName)
{
    // The labels must hash to different values, since two equal ones would be duplicate cases and
    // would not compile.
    switch (StringHash(stateName))
    {
    case StringHash("Idle"):
        return Motion::IDLE;
    case StringHash("Run"):
        return Motion::RUN;
    default:
        return Motion::OTHER;
    }
}

TEST(HashTest, IsUsableAtCompileTimeAsCaseLabels)
{
    static_assert(StringHash("Idle") == 0x45AA17B3u);
    static_assert(MotionFor("Run") == Motion::RUN);
    // A std::string built here takes the run-time path, which must agree with the labels computed
    // by the compiler.
    EXPECT_EQ(MotionFor(std::string("Idle")), Motion::IDLE);
    EXPECT_EQ(MotionFor("Walk"), Motion::OTHER);
}

} // namespace
