// The reader: the kinds numbers come back as, escapes, what it refuses, and documents written
// by another JSON writer.

#include "framework/core/Json/JsonSerializer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace MWCore::Utils
{
namespace
{

// Decodes JSON text through JsonSerializer::JsonDecode and checks the resulting values, or that
// the text is refused. A refusal is an empty optional, so tests first assert that there is a value
// and then look at its kind and content. Tables pin down numbers, escapes and invalid text, a
// round trip through the encoder covers floats, and a recursive comparison checks documents dumped
// by nlohmann::json. Number kinds matter here: a 32-bit and a 64-bit integer of the same value are
// not equal.
std::optional<JsonValue> Decode(std::string_view text)
{
    return JsonSerializer::JsonDecode(text);
}

// The type used to build expected sets its kind as well as its value: 5 is a 32-bit integer,
// int64_t{12} a 64-bit one and 0.5f a float.
struct NumberCase
{
    const char* token;
    JsonValue expected;
};

TEST(JsonReaderTest, ReadsNumbersAsTheKindTheirTokenGives)
{
    // Length in characters counts as well as value: 12 padded with zeros to 12 characters is
    // 64-bit, though the number itself would fit in 32 bits. At 10 and 11 characters the magnitude
    // decides, so 2147483647 stays 32-bit and one more does not. A "." or an exponent makes a
    // float.
    const NumberCase cases[] = {
        {"5", 5},
        {"-7", -7},
        {"123456789", 123456789},                // 9 characters: 32-bit
        {"-12345678", -12345678},                // 9 characters with the sign
        {"2147483647", 2147483647},              // 10 characters that fit: 32-bit
        {"-2147483647", -2147483647},            // 11 characters that fit: 32-bit
        {"2147483648", int64_t{2147483648}},     // 10 characters past 32 bits
        {"-2147483648", int64_t{-2147483648LL}}, // the magnitude is past 2147483647
        {"000000000012", int64_t{12}},           // 12 characters: always 64-bit
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"0.5", 0.5f},
        {"5.0", 5.0f}, // a "." makes a float even when whole
        {"0.100000001490116", 0.1f},
        {"1.52587890625E-05", 1.52587890625E-05f},
        {"-1.40129846432482E-45", -std::numeric_limits<float>::denorm_min()},
        {"1E+15", 1e15f}, // exponent without "." (doubles, longs)
        {"2e3", 2000.0f},
        {"1.0E-50", 0.0f}, // below the smallest float
    };
    for (const NumberCase& c : cases)
    {
        std::optional<JsonValue> value = Decode(c.token);
        ASSERT_TRUE(value.has_value()) << c.token;
        // Checked apart from the value so that a wrong kind is reported as one, not just as two
        // unequal values.
        EXPECT_EQ(value->Kind(), c.expected.Kind()) << c.token;
        EXPECT_EQ(*value, c.expected) << c.token;
    }
}

TEST(JsonReaderTest, EveryFiniteFloatReadsBackAsTheSameFloat)
{
    // Edge values picked by hand: negative zero, the largest, the smallest normal and the smallest
    // denormal float. 16777217 is 2^24 + 1, which a float cannot hold, so that literal becomes
    // 16777216.
    std::vector<float> floats = {0.1f,
                                 -0.0f,
                                 1.0f / 3.0f,
                                 std::numeric_limits<float>::max(),
                                 -std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(),
                                 16777217.0f,
                                 1e-5f,
                                 1e15f};
    // The fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    while (floats.size() < 200000)
    {
        // Random bit patterns spread over all exponents, where random values from a range would
        // hardly touch the tiny ones. Patterns for infinity and NaN are dropped, as the writer
        // refuses them.
        float f = std::bit_cast<float>(static_cast<uint32_t>(rng()));
        if (std::isfinite(f))
            floats.push_back(f);
    }
    for (float f : floats)
    {
        // Nine significant digits are enough to tell a float from its neighbours, and the writer
        // gives up to 15, so the exact float can be recovered.
        std::optional<std::string> text = JsonSerializer::JsonEncode(JsonValue(f));
        ASSERT_TRUE(text.has_value());
        std::optional<JsonValue> back = Decode(*text);
        ASSERT_TRUE(back.has_value()) << *text;
        // A whole float comes back as an integer; its value is the same.
        std::optional<double> number = back->NumberValue();
        ASSERT_TRUE(number.has_value()) << *text;
        // Compares bits because == would treat both zeros as equal. The expected zero is made
        // positive: -0.0f comes back as an integer, and an integer zero has no sign.
        EXPECT_EQ(std::bit_cast<uint32_t>(static_cast<float>(*number)),
                  std::bit_cast<uint32_t>(f == 0 ? 0.0f : f))
            << *text;
    }
}

TEST(JsonReaderTest, ReadsEscapes)
{
    const std::pair<const char*, std::string> cases[] = {
        {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
        {R"("\u00e9\u00E9")", "\xC3\xA9\xC3\xA9"},
        {R"("\u2713")", "\xE2\x9C\x93"},
        {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"}, // a surrogate pair joined
        {R"("\ud83d")", "\xEF\xBF\xBD"},           // lone surrogates have no UTF-8:
        {R"("\ude00x")", "\xEF\xBF\xBDx"},         // each becomes U+FFFD
        {R"("\ud83d\u0041")", "\xEF\xBF\xBD"
                              "A"}, // the next escape stands alone
        {R"("\u0000")", std::string(1, '\0')},
        {"\"h\xC3\xA9 raw UTF-8\"", "h\xC3\xA9 raw UTF-8"},
        {"\"a\xFF\xC3(\xED\xA0\x80\"",
         "a\xEF\xBF\xBD\xEF\xBF\xBD(\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // not UTF-8
    };
    for (const auto& [text, expected] : cases)
    {
        std::optional<JsonValue> value = Decode(text);
        // AsString gives a null pointer for another kind, so this also guards the dereference
        // below.
        ASSERT_TRUE(value.has_value() && value->AsString()) << text;
        EXPECT_EQ(*value->AsString(), expected) << text;
    }
}

TEST(JsonReaderTest, InvalidTextGivesNothing)
{
    // Text after a complete value is ignored, yet "1-2" and "1.2.3" fail: a number takes in its
    // whole run of characters instead of stopping at the first valid part. Numbers out of range
    // are refused too, not clamped: twenty nines pass the 64-bit limit, and 1.5E+39 is above the
    // largest float, about 3.4E+38. Too small is different, as 1.0E-50 reads as 0.
    const char* invalid[] = {
        "",
        "   ",
        "{",
        "[",
        "}",
        "{\"a\"}",
        "{\"a\":}",
        "{\"a\" 1}",
        "{\"a\":1,}",
        "{,}",
        "[1,]",
        "[1 2]",
        "{1:2}",
        "tru",
        "nul",
        "\"unterminated",
        "\"bad \\x escape\"",
        "\"\\u12\"",
        "\"\\u12G4\"",
        "-",
        "1-2",
        "1.2.3",
        "1.5e",
        "--1",
        "1e5e5",
        "99999999999999999999",
        "1.5E+39",
        "+1",
        ".5",
        "'a'",
    };
    for (const char* text : invalid)
        EXPECT_FALSE(Decode(text).has_value()) << text;
}

TEST(JsonReaderTest, KeepsTheLastOfARepeatedNameAndIgnoresTrailingText)
{
    // Both the small objects searched linearly and the large ones searched by hash.
    std::string large = "{";
    // Writes each of k0 to k19 twice, first with i and then with i + 20, so k3 is 3 and later 23.
    for (int i = 0; i < 40; ++i)
        large += "\"k" + std::to_string(i % 20) + "\":" + std::to_string(i) + ", ";
    // The open bracket would be an error if the reader went on past the closing brace.
    large += "\"end\":true} trailing [garbage";

    for (const std::string& text : {std::string(R"({"a":1, "b":2, "a":3} trailing)"), large})
    {
        std::optional<JsonValue> value = Decode(text);
        ASSERT_TRUE(value.has_value() && value->AsObject()) << text;
        const JsonObject& object = *value->AsObject();
        // Two members, a and b, identify the short text; the long one has 20 names and "end", so
        // 21.
        if (object.Size() == 2)
        {
            EXPECT_EQ(*object.Find("a"), JsonValue(3));
            EXPECT_EQ(object.begin()->first, "a"); // in the first one's place
            continue;
        }
        ASSERT_EQ(object.Size(), 21u);
        for (int i = 0; i < 20; ++i)
        {
            std::string key(1, 'k');
            key += std::to_string(i);
            EXPECT_EQ(*object.Find(key), JsonValue(i + 20));
        }
        EXPECT_EQ(*object.Find("end"), JsonValue(true));
    }
}

TEST(JsonReaderTest, LimitsNesting)
{
    // Builds depth opening brackets and as many closing ones, so the text is valid and only its
    // depth can get it refused. Unlimited recursion could exhaust the stack at 100000 levels.
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(Decode(nested(500)).has_value());
    EXPECT_FALSE(Decode(nested(100000)).has_value());
}

// Same value, where a number of either side may be of any number kind.
void ExpectSameTree(const nlohmann::json& theirs, const JsonValue& ours, const std::string& path)
{
    // A fatal check returns from this call only; the caller goes on with the next member or
    // element, so one mismatch does not hide the others.
    switch (theirs.type())
    {
    case nlohmann::json::value_t::object:
    {
        ASSERT_TRUE(ours.AsObject()) << path;
        // Equal sizes, together with finding each of their names in ours, rule out extra members
        // on our side. Order is not compared, since nlohmann::json sorts its keys.
        ASSERT_EQ(ours.AsObject()->Size(), theirs.size()) << path;
        for (const auto& [key, value] : theirs.items())
        {
            const JsonValue* member = ours.AsObject()->Find(key);
            ASSERT_TRUE(member) << path << "." << key;
            ExpectSameTree(value, *member, path + "." + key);
        }
        return;
    }
    case nlohmann::json::value_t::array:
        ASSERT_TRUE(ours.AsArray()) << path;
        ASSERT_EQ(ours.AsArray()->size(), theirs.size()) << path;
        for (size_t i = 0; i < theirs.size(); ++i)
            ExpectSameTree(theirs[i], (*ours.AsArray())[i], path + "[" + std::to_string(i) + "]");
        return;
    case nlohmann::json::value_t::string:
        ASSERT_TRUE(ours.AsString()) << path;
        EXPECT_EQ(*ours.AsString(), theirs.get<std::string>()) << path;
        return;
    case nlohmann::json::value_t::boolean:
        ASSERT_TRUE(ours.AsBool()) << path;
        EXPECT_EQ(*ours.AsBool(), theirs.get<bool>()) << path;
        return;
    case nlohmann::json::value_t::null:
        EXPECT_TRUE(ours.IsNull()) << path;
        return;
    case nlohmann::json::value_t::number_float:
        ASSERT_TRUE(ours.AsFloat()) << path;
        // Their number is a double and ours a float, so theirs is narrowed before comparing.
        EXPECT_EQ(*ours.AsFloat(), static_cast<float>(theirs.get<double>())) << path;
        return;
    // Takes both signed and unsigned integers of theirs. IntegerValue is used because ours may be
    // 32-bit, as for 3, or 64-bit, as for 1718000000000.
    default:
        ASSERT_TRUE(ours.IntegerValue()) << path;
        EXPECT_EQ(*ours.IntegerValue(), theirs.get<int64_t>()) << path;
        return;
    }
}

TEST(JsonReaderTest, ReadsDocumentsOfAnotherWriter)
{
    // The value of unlocked_itemsINV is JSON text inside a string and has to come back as that
    // string, not as an object. Empty containers are spelled out with object() and array(), as
    // plain braces would make a null.
    const nlohmann::json document = {
        {"simple_bank_moneygems", "1250"},
        {"upgrade_manager_upgradeSpeed", 3},
        {"upgrade_decaySpeed", 0.25},
        {"stats_install_time", 1718000000000LL},
        {"current_cosmeticINV", "h\xC3\xA9lm \xF0\x9F\x98\x80 \"q\" \\ / \t"},
        {"unlocked_itemsINV", R"({"savedList":["a","b"]})"},
        {"nested", {{"list", {1, -2.5, true, nullptr, "x"}}, {"empty", nlohmann::json::object()}}},
        {"empty_list", nlohmann::json::array()},
    };
    // Compact with "," and ":", indented with line breaks, and with non-ASCII escaped.
    const std::string texts[] = {document.dump(), document.dump(4), document.dump(-1, ' ', true)};
    for (const std::string& text : texts)
    {
        std::optional<JsonValue> value = Decode(text);
        ASSERT_TRUE(value.has_value()) << text;
        ExpectSameTree(document, *value, "$");
    }
}

} // namespace
} // namespace MWCore::Utils
