// Members keep their order through replacement, lookups stay right at every size, and removal
// keeps the hash index consistent.

#include "framework/core/Json/JsonValue.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace MWCore::Utils
{
namespace
{

std::string Key(const char* prefix, long n)
{
    std::string key = prefix;
    key += std::to_string(n);
    return key;
}

std::vector<std::string> KeysOf(const JsonObject& object)
{
    std::vector<std::string> keys;
    for (const auto& member : object)
        keys.push_back(member.first);
    return keys;
}

TEST(JsonObjectTest, KeepsInsertionOrderThroughReplacement)
{
    for (int count : {3, 8, 9, 1000})
    {
        SCOPED_TRACE(Key("members ", count));
        JsonObject object;
        std::vector<std::string> expected;
        for (int i = 0; i < count; ++i)
        {
            expected.push_back(Key("key", i * 7919 % count)); // 7919 is prime: all distinct
            object.Set(expected.back(), i);
        }
        object.Set(expected.front(), JsonValue("replaced"));
        EXPECT_EQ(KeysOf(object), expected);
        EXPECT_EQ(*object.Find(expected.front()), JsonValue("replaced"));
        EXPECT_EQ(*object.Find(expected.back()), JsonValue(count - 1));
    }
    // A small object closes the gap of a removed member.
    JsonObject small;
    for (const char* key : {"a", "b", "c"})
        small.Set(key, 1);
    ASSERT_TRUE(small.Erase("a"));
    EXPECT_EQ(KeysOf(small), (std::vector<std::string>{"b", "c"}));
}

TEST(JsonObjectTest, RemovingInAnyOrderLeavesEveryOtherKeyFindable)
{
    // Short keys of similar text collide often in a small table: long probe runs to repair.
    std::mt19937 rng(11);
    JsonObject object;
    std::map<std::string, int> model;
    for (int step = 0; step < 20000; ++step)
    {
        const std::string key = Key("k", rng() % 600);
        if (rng() % 3 == 0)
        {
            EXPECT_EQ(object.Erase(key), model.erase(key) == 1) << key;
        }
        else
        {
            object.Set(key, step);
            model[key] = step;
        }
        if (step % 500 == 0 || model.size() < 12)
        {
            ASSERT_EQ(object.Size(), model.size()) << "step " << step;
            for (const auto& [present, value] : model)
                ASSERT_EQ(*object.Find(present), JsonValue(value)) << present << " at step " << step;
        }
    }
    for (int i = 0; i < 600; ++i)
    {
        const std::string key = Key("k", i);
        EXPECT_EQ(object.Find(key) != nullptr, model.contains(key)) << key;
    }
}

TEST(JsonObjectTest, ComparesMembersRegardlessOfOrder)
{
    JsonObject a;
    a.Set("x", 1);
    a.Set("y", JsonArray{2});
    JsonObject b;
    b.Set("y", JsonArray{2});
    b.Set("x", 1);
    EXPECT_EQ(a, b);
    b.Set("x", int64_t{1}); // same number, other kind
    EXPECT_FALSE(a == b);
}

} // namespace
} // namespace MWCore::Utils
