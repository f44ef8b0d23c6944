// The array helpers, with the indices at and past the ends of the array, and empty arrays.

#include "framework/gameplay/Math/ArrayExt.h"

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <vector>

namespace
{
using MWGameplay::ArrayExt;
using Strings = std::vector<std::string>;

TEST(ArrayExtTest, GrowingAndSearching)
{
    // Const, so Add and AddRange have to return a new array and leave this one as it is for the
    // later checks.
    const Strings abc = {"a", "b", "c"};
    EXPECT_EQ(ArrayExt::Add(abc, std::string("d")), (Strings{"a", "b", "c", "d"}));
    EXPECT_EQ(ArrayExt::Add(Strings{}, std::string("d")), (Strings{"d"}));
    EXPECT_EQ(ArrayExt::AddRange(abc, Strings{"x", "y"}), (Strings{"a", "b", "c", "x", "y"}));
    // With a duplicate present the first position wins: 1, not 2.
    EXPECT_EQ(ArrayExt::IndexOf(Strings{"a", "b", "b"}, std::string("b")), 1);
    EXPECT_EQ(ArrayExt::IndexOf(abc, std::string("z")), -1);
    EXPECT_EQ(ArrayExt::IndexOf(Strings{}, std::string("z")), -1);
}

TEST(ArrayExtTest, RemovingTakesOneElementAndIgnoresWhatIsNotThere)
{
    const Strings abab = {"a", "b", "a", "b"};
    // Only the first b, at index 1, goes; the one at index 3 stays.
    EXPECT_EQ(ArrayExt::Remove(abab, std::string("b")), (Strings{"a", "a", "b"}));
    EXPECT_EQ(ArrayExt::Remove(abab, std::string("z")), abab);
    struct Case
    {
        int32_t index;
        Strings expected;
    };
    // Valid indices are 0 to 3. One past the end and -1 return the elements unchanged instead of
    // failing.
    const Case removals[] = {
        {0, {"b", "a", "b"}},
        {3, {"a", "b", "a"}},
        {4, abab},
        {-1, abab},
    };
    for (const Case& c : removals)
        EXPECT_EQ(ArrayExt::RemoveAt(abab, c.index), c.expected) << c.index;
    EXPECT_EQ(ArrayExt::RemoveAt(Strings{}, 0), Strings{});
    // The first copy of an element keeps its place, so the result is b, a, c and not the sorted a,
    // b, c.
    EXPECT_EQ(ArrayExt::RemoveDuplicates(Strings{"b", "a", "b", "c", "a"}), (Strings{"b", "a", "c"}));
    // Elements that can only be ordered, not hashed.
    using Pair = std::array<int, 2>;
    EXPECT_EQ(ArrayExt::RemoveDuplicates(std::vector<Pair>{{1, 2}, {3, 4}, {1, 2}}),
              (std::vector<Pair>{{1, 2}, {3, 4}}));
}

TEST(ArrayExtTest, InsertAtLimitsTheIndexToTheExistingElements)
{
    struct Case
    {
        Strings source;
        int32_t index;
        Strings expected;
    };
    // The new element is a default one, here an empty string. The index is limited to 0 up to the
    // last element, so 5 in a two-element array becomes 1 and the new element lands before b,
    // never at the end. An empty array gets its single element whatever the index.
    const Case cases[] = {
        {{"a", "b"}, 0, {"", "a", "b"}},
        {{"a", "b"}, 1, {"a", "", "b"}},
        {{"a", "b"}, 5, {"a", "", "b"}},
        {{"a", "b"}, -3, {"", "a", "b"}},
        {{}, 0, {""}},
        {{}, 4, {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArrayExt::InsertAt(c.source, c.index), c.expected) << c.index;
}

TEST(ArrayExtTest, SubArrayStaysInsideTheData)
{
    const std::vector<int> data = {0, 1, 2, 3, 4};
    struct Case
    {
        int32_t index, length;
        std::vector<int> expected;
    };
    // A length that runs past the end is cut: 9 elements from index 3 leave only 3 and 4. A
    // negative start moves to 0 without shortening the length, so -2 with length 2 still gives two
    // elements. A negative length gives none.
    const Case cases[] = {
        {1, 3, {1, 2, 3}}, {3, 9, {3, 4}}, {5, 1, {}}, {7, 2, {}}, {-2, 2, {0, 1}}, {2, -1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArrayExt::SubArray(data, c.index, c.length), c.expected) << c.index << ", " << c.length;
}

TEST(ArrayExtTest, SwapExchangesInPlaceWithIndicesLimited)
{
    struct Case
    {
        int32_t index, with;
        Strings expected;
    };
    // Index 9 is limited to 2 and index -4 to 0, so those rows swap with the last and the first
    // element.
    const Case cases[] = {
        {0, 2, {"c", "b", "a"}},
        {0, 9, {"c", "b", "a"}},
        {-4, 1, {"b", "a", "c"}},
        {1, 1, {"a", "b", "c"}},
    };
    for (const Case& c : cases)
    {
        Strings source = {"a", "b", "c"};
        Strings& result = ArrayExt::Swap(source, c.index, c.with);
        EXPECT_EQ(&result, &source) << "the same array";
        EXPECT_EQ(source, c.expected) << c.index << ", " << c.with;
    }
    // An empty array has no index to limit to, so the swap must do nothing.
    Strings empty;
    EXPECT_TRUE(ArrayExt::Swap(empty, 0, 1).empty());
    std::array<int, 3> fixed = {1, 2, 3};
    // The span owns nothing, so a swap through it has to show up in the fixed array.
    std::span<int> view(fixed);
    ArrayExt::Swap(view, 0, 2);
    EXPECT_EQ(fixed, (std::array<int, 3>{3, 2, 1}));
}

} // namespace
