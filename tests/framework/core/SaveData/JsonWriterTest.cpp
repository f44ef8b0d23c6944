// The writer's exact text: separators, string escapes, the number format and what it refuses.

#include "framework/core/SaveData/JsonSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace MWCore::Utils
{
namespace
{

// Lets a test write an object as a list of pairs. Members are added in the order given.
JsonObject ObjectOf(std::initializer_list<std::pair<const char*, JsonValue>> members)
{
    JsonObject object;
    for (const auto& [key, value] : members)
        object.Set(key, value);
    return object;
}

// Encodes a value that is expected to succeed. A refusal is reported here and yields a
// placeholder, so the caller gets a readable mismatch instead of reading an empty optional.
std::string Encode(const JsonValue& value, bool isPretty = false)
{
    std::optional<std::string> text = JsonSerializer::JsonEncode(value, isPretty);
    EXPECT_TRUE(text.has_value());
    return text.value_or("<failed>");
}

struct TextCase
{
    const char* name;
    JsonValue value;
    const char* expected;
};

TEST(JsonWriterTest, WritesCompactText)
{
    const TextCase cases[] = {
        {"members: no space after the colon, comma and space between",
         ObjectOf({{"MUSIC_ENABLED", 1}, {"SFX_ENABLED", 0}}), R"({"MUSIC_ENABLED":1, "SFX_ENABLED":0})"},
        {"array elements", JsonArray{1, "a", nullptr, true, false}, R"([1, "a", null, true, false])"},
        {"nested", ObjectOf({{"a", JsonArray{ObjectOf({{"b", JsonArray{}}})}}, {"c", JsonObject()}}),
         R"({"a":[{"b":[]}], "c":{}})"},
        {"float 0.1 from its exact double value", 0.1f, "0.100000001490116"},
        {"whole float without a point", 5.0f, "5"},
        {"half", 0.5f, "0.5"},
        {"negative float", -2.75f, "-2.75"},
        {"2^-16 in scientific form", 1.52587890625E-05f, "1.52587890625E-05"},
        {"exponent -4 stays fixed", 0.0001, "0.0001"},
        {"exponent -5 goes scientific", 0.00001, "1E-05"},
        {"14-digit exponent stays fixed", 123456789012345.0, "123456789012345"},
        {"exponent 15 goes scientific", 1e15, "1E+15"},
        {"15 significant digits", 3.14159265358979323846, "3.14159265358979"},
        {"largest float", std::numeric_limits<float>::max(), "3.40282346638529E+38"},
        {"smallest float", std::numeric_limits<float>::denorm_min(), "1.40129846432482E-45"},
        {"int32 extremes",
         JsonArray{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()},
         "[-2147483648, 2147483647]"},
        {"long below 10^15 exact", int64_t{999999999999999}, "999999999999999"},
        {"long of 16 digits keeps 15 through the double", int64_t{1234567890123456789},
         "1.23456789012346E+18"},
        {"quote, reverse solidus and named controls", "\"\\\b\t\n\f\r", R"("\"\\\b\t\n\f\r")"},
        {"other controls, 11 and 127 as \\u", std::string("\x01\x0b\x1f\x7f", 4),
         R"("\u0001\u000b\u001f\u007f")"},
        {"solidus as it is", "a/b", R"("a/b")"},
        {"e acute as a six-character escape", "\xC3\xA9", R"("\u00e9")"},
        {"three-byte character, lower-case hex", "\xE2\x9C\x93", R"("\u2713")"},
        {"character past U+FFFF as a surrogate pair", "\xF0\x9F\x98\x80", R"("\ud83d\ude00")"},
        {"bytes that are not UTF-8 as U+FFFD each", "a\xFF\xC3(b\xE2\x9C",
         R"("a\ufffd\ufffd(b\ufffd\ufffd")"},
        {"overlong form and encoded surrogate are not UTF-8", "\xC0\xAF\xED\xA0\x80",
         R"("\ufffd\ufffd\ufffd\ufffd\ufffd")"},
        {"NUL inside a string", std::string("a\0b", 3), R"("a\u0000b")"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(Encode(c.value), c.expected) << c.name;
}

TEST(JsonWriterTest, PrettyFormSortsKeysAndIndentsThreeSpacesPerLevel)
{
    // The keys are added in reverse order, z before y and b before a, so the expected text shows
    // sorting and not insertion order.
    JsonObject inner = ObjectOf({{"z", 1}, {"y", JsonArray{ObjectOf({{"k", 2}})}}});
    JsonObject outer = ObjectOf({{"b", 2}, {"a", inner}});
    // An array adds no level of its own: "[{" stays on the key's line and only objects indent. "k"
    // sits inside three objects, hence nine spaces.
    EXPECT_EQ(Encode(outer, true), "{\n"
                                   "   \"a\":{\n"
                                   "      \"y\":[{\n"
                                   "         \"k\":2\n"
                                   "      }],\n"
                                   "      \"z\":1\n"
                                   "   },\n"
                                   "   \"b\":2\n"
                                   "}");
}

// An encode either gives the full text or nothing, so a bad value deep inside refuses the whole
// document instead of being skipped or replaced.
TEST(JsonWriterTest, RefusesWhatHasNoTextThatReadsBack)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // JSON has no spelling for NaN or infinity. They are tried alone, two arrays deep and beside a
    // good member.
    const JsonValue refused[] = {nan, -inf, JsonArray{1, JsonArray{inf}},
                                 ObjectOf({{"ok", 1}, {"bad", nan}})};
    for (const JsonValue& value : refused)
        EXPECT_FALSE(JsonSerializer::JsonEncode(value).has_value());

    // Starts with an empty array and wraps it 600 times, giving 601 levels. The test shows that
    // this depth is refused, not where the limit lies.
    JsonValue deep = JsonArray{};
    for (int i = 0; i < 600; ++i)
        deep = JsonArray{std::move(deep)};
    EXPECT_FALSE(JsonSerializer::JsonEncode(deep).has_value());
}

} // namespace
} // namespace MWCore::Utils
