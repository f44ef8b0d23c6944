// The writer's exact text: separators, string escapes, the number format and what it refuses.

#include "framework/core/Json/JsonSerializer.h"
#include "framework/core/Json/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace MWCore::Utils
{
namespace
{

// Compares the writer's output character by character with expected text and checks that the
// reader accepts what the writer produces. ObjectOf and Encode keep the tables short: one builds
// an object in the order given, the other turns a refusal into a text that matches no case.
// Refusals are tested on the encoder itself, where they show as an empty optional. Two limits are
// checked from both sides, the nesting depth shared with the reader and the size at which longs
// change form.
JsonObject ObjectOf(std::initializer_list<std::pair<const char*, JsonValue>> members)
{
    JsonObject object;
    for (const auto& [key, value] : members)
        object.Set(key, value);
    return object;
}

// A fatal gtest check cannot be used in a function that returns a string, so a refusal is noted
// here and the placeholder then fails the caller's comparison, which names the case.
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

// Numbers keep at most 15 significant digits: 0.1f is really 0.100000001490116119..., so it ends
// at ...116, and the long 1234567890123456789 rounds to 1.23456789012346E+18. Exponents from -4 to
// 14 are written in fixed form and others in scientific form, with a sign and at least two
// exponent digits, so 0.00001 gives 1E-05.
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
    // Both objects are filled in reverse order, z before y and b before a. As an object keeps its
    // insertion order, the sorted output shows that the writer does the sorting.
    JsonObject inner = ObjectOf({{"z", 1}, {"y", JsonArray{ObjectOf({{"k", 2}})}}});
    JsonObject outer = ObjectOf({{"b", 2}, {"a", inner}});
    // An array adds no level of its own: "[{" stays on the line of its key, the member inside is
    // indented by 9 spaces for three objects, and "}]" closes at 6.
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

TEST(JsonWriterTest, RefusesWhatHasNoTextThatReadsBack)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Past the float range: the reader reads a number with an exponent as a float and refuses it.
    const double pastFloat = static_cast<double>(std::numeric_limits<float>::max()) * 1.0001;
    // One bad value refuses the whole document at whatever depth it sits, with no partial text.
    // 1e300 and -1e39 are finite doubles but beyond the largest float, about 3.4E+38.
    const JsonValue refused[] = {nan,
                                 -inf,
                                 JsonArray{1, JsonArray{inf}},
                                 ObjectOf({{"ok", 1}, {"bad", nan}}),
                                 1e300,
                                 -1e39,
                                 pastFloat,
                                 JsonArray{1e300}};
    for (const JsonValue& value : refused)
        EXPECT_FALSE(JsonSerializer::JsonEncode(value).has_value()) << JsonKindName(value.Kind());
    // The largest float sits right on the limit: 15 digits round it up slightly to
    // 3.40282346638529E+38, which still reads as the same float. 1e-300 is far below the float
    // range and is accepted all the same, as only numbers that are too large are refused. Only
    // success is checked here, not the value read.
    for (double edge : {static_cast<double>(std::numeric_limits<float>::max()),
                        -static_cast<double>(std::numeric_limits<float>::max()), 1e-300})
    {
        std::optional<std::string> text = JsonSerializer::JsonEncode(JsonValue(edge));
        ASSERT_TRUE(text.has_value()) << edge;
        EXPECT_TRUE(JsonSerializer::JsonDecode(*text).has_value()) << *text;
    }

    JsonValue deep = JsonArray{};
    // Wraps one empty array 600 times, which makes 601 levels.
    for (int i = 0; i < 600; ++i)
        deep = JsonArray{std::move(deep)};
    EXPECT_FALSE(JsonSerializer::JsonEncode(deep).has_value());
}

// The writer's limit is the reader's: the deepest tree written reads back, one level more is
// neither written nor read.
TEST(JsonWriterTest, WritesExactlyTheNestingTheReaderReads)
{
    // The innermost empty array is the first level, so the loop starts at 1: nested(1) is [] and
    // nested(3) is [[[]]].
    const auto nested = [](int levels)
    {
        JsonValue value = JsonArray{};
        for (int i = 1; i < levels; ++i)
            value = JsonArray{std::move(value)};
        return value;
    };
    std::optional<std::string> deepest = JsonSerializer::JsonEncode(nested(JsonWriter::MAX_DEPTH));
    ASSERT_TRUE(deepest.has_value());
    EXPECT_EQ(JsonSerializer::JsonDecode(*deepest), nested(JsonWriter::MAX_DEPTH));
    EXPECT_FALSE(JsonSerializer::JsonEncode(nested(JsonWriter::MAX_DEPTH + 1)).has_value());
    // The brackets are added by hand because the writer would not produce a text this deep.
    EXPECT_FALSE(JsonSerializer::JsonDecode("[" + *deepest + "]").has_value());

    // An object held on its own (a bucket's values) counts as the first level.
    JsonObject holder;
    // The holder takes one level and leaves MAX_DEPTH - 1 for the arrays, so this tree is exactly
    // at the limit. Below, the same name is set again with one level more.
    holder.Set("a", nested(JsonWriter::MAX_DEPTH - 1));
    std::optional<std::string> held = JsonSerializer::JsonEncode(holder);
    ASSERT_TRUE(held.has_value());
    EXPECT_TRUE(JsonSerializer::JsonDecode(*held).has_value());
    holder.Set("a", nested(JsonWriter::MAX_DEPTH));
    EXPECT_FALSE(JsonSerializer::JsonEncode(holder).has_value());
}

// Longs below 10^15 in magnitude have at most 15 digits and are written as integers; from
// 10^15 on they go through the double form with 15 significant digits, which the reader reads
// as a float. Both forms give the same text where they meet.
TEST(JsonWriterTest, LongsSwitchToTheDoubleFormAtTenToTheFifteen)
{
    struct Case
    {
        int64_t value;
        const char* text;
        JsonValue readBack;
    };
    constexpr int64_t E15 = 1000000000000000LL;
    // 10^15 + 1 has 16 digits, so the double form drops the last one and gives the same text as
    // 10^15. With its exponent it then reads as a float, and the nearest float to 10^15 is
    // 999999986991104. Longs from here on therefore do not come back exactly, while 10^15 - 1
    // does.
    const Case cases[] = {
        {E15 - 1, "999999999999999", JsonValue(E15 - 1)},
        {-(E15 - 1), "-999999999999999", JsonValue(-(E15 - 1))},
        {E15, "1E+15", JsonValue(1e15f)},
        {-E15, "-1E+15", JsonValue(-1e15f)},
        {E15 + 1, "1E+15", JsonValue(1e15f)},
        {-(E15 + 1), "-1E+15", JsonValue(-1e15f)},
    };
    for (const Case& c : cases)
    {
        // A new string for each case, as AppendInteger adds to the end of what it is given.
        std::string text;
        JsonWriter::AppendInteger(text, c.value);
        EXPECT_EQ(text, c.text) << c.value;
        std::optional<JsonValue> back = JsonSerializer::JsonDecode(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(back->Kind(), c.readBack.Kind()) << text;
        EXPECT_EQ(*back, c.readBack) << text;
    }
    // Tries 4001 values around each switching point, so a boundary that is off by one would show.
    // The casts to double below lose nothing, since these values are well under 2^53.
    for (int64_t centre : {E15, -E15})
    {
        for (int64_t value = centre - 2000; value <= centre + 2000; ++value)
        {
            std::string asInteger;
            std::string asDouble;
            JsonWriter::AppendInteger(asInteger, value);
            // AppendNumber reports a refusal through its result, so the texts are compared only
            // after it succeeded.
            ASSERT_TRUE(JsonWriter::AppendNumber(asDouble, static_cast<double>(value)));
            ASSERT_EQ(asInteger, asDouble) << value;
        }
    }
}

} // namespace
} // namespace MWCore::Utils
