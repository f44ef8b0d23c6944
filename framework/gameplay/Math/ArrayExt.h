#pragma once
// Array helpers over any contiguous sequence (std::vector, std::array, std::span): each returns
// the resulting array as a new vector unless it says otherwise. Indices are int32_t;
// out-of-range indices are limited to the array or ignored as each member says, so that no
// member reads or writes outside the array.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ranges>
#include <set>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace MWGameplay
{

class ArrayExt
{
public:
    template <class R> using Element = std::remove_cv_t<std::ranges::range_value_t<R>>;

    // source with item appended.
    template <std::ranges::contiguous_range R>
    static std::vector<Element<R>> Add(const R& source, const Element<R>& item)
    {
        std::vector<Element<R>> result;
        result.reserve(std::ranges::size(source) + 1);
        result.assign(std::ranges::begin(source), std::ranges::end(source));
        result.push_back(item);
        return result;
    }

    // source followed by items.
    template <std::ranges::contiguous_range R, std::ranges::contiguous_range S>
    requires std::is_same_v<Element<R>, Element<S>>
    static std::vector<Element<R>> AddRange(const R& source, const S& items)
    {
        std::vector<Element<R>> result;
        result.reserve(std::ranges::size(source) + std::ranges::size(items));
        result.assign(std::ranges::begin(source), std::ranges::end(source));
        result.insert(result.end(), std::ranges::begin(items), std::ranges::end(items));
        return result;
    }

    // The first index whose element equals item, or -1.
    template <std::ranges::contiguous_range R> static int32_t IndexOf(const R& source, const Element<R>& item)
    {
        const auto found = std::ranges::find(source, item);
        return found == std::ranges::end(source) ? -1
                                                 : static_cast<int32_t>(found - std::ranges::begin(source));
    }

    // source without its first element equal to item; an unchanged copy when there is none.
    template <std::ranges::contiguous_range R>
    static std::vector<Element<R>> Remove(const R& source, const Element<R>& item)
    {
        return RemoveAt(source, IndexOf(source, item));
    }

    // source without the element at index; an unchanged copy when index is outside the array.
    template <std::ranges::contiguous_range R>
    static std::vector<Element<R>> RemoveAt(const R& source, int32_t index)
    {
        std::vector<Element<R>> result(std::ranges::begin(source), std::ranges::end(source));
        if (index >= 0 && static_cast<size_t>(index) < result.size())
            result.erase(result.begin() + index);
        return result;
    }

    // source with a default-constructed element inserted at index, which is limited to
    // [0, length - 1]: the new element never goes last, except into an empty array.
    template <std::ranges::contiguous_range R>
    static std::vector<Element<R>> InsertAt(const R& source, int32_t index)
    {
        std::vector<Element<R>> result;
        result.reserve(std::ranges::size(source) + 1);
        result.assign(std::ranges::begin(source), std::ranges::end(source));
        const size_t at = LimitIndex(index, result.size());
        result.insert(result.begin() + static_cast<std::ptrdiff_t>(at), Element<R>{});
        return result;
    }

    // The elements of source in first-occurrence order, each once. The elements are hashable
    // or ordered.
    template <std::ranges::contiguous_range R>
    static std::vector<Element<R>> RemoveDuplicates(const R& source)
    {
        using T = Element<R>;
        std::vector<T> result;
        result.reserve(std::ranges::size(source));
        if constexpr (requires(const T& v) { std::hash<T>{}(v); })
        {
            std::unordered_set<T> seen;
            seen.reserve(std::ranges::size(source));
            for (const T& element : source)
                if (seen.insert(element).second)
                    result.push_back(element);
        }
        else
        {
            std::set<T> seen;
            for (const T& element : source)
                if (seen.insert(element).second)
                    result.push_back(element);
        }
        return result;
    }

    // Up to length elements of data from index on. index is limited to [0, data length] and
    // length to [0, what is left from index].
    template <std::ranges::contiguous_range R>
    static std::vector<Element<R>> SubArray(const R& data, int32_t index, int32_t length)
    {
        const int64_t size = static_cast<int64_t>(std::ranges::size(data));
        const int64_t start = std::clamp<int64_t>(index, 0, size);
        const int64_t count = std::clamp<int64_t>(length, 0, size - start);
        const auto first = std::ranges::begin(data) + start;
        return std::vector<Element<R>>(first, first + count);
    }

    // Exchanges the elements at index and with in source itself, each index first limited to
    // [0, length - 1]; an empty array is left as it is. Returns source.
    template <std::ranges::contiguous_range R> static R& Swap(R& source, int32_t index, int32_t with)
    {
        const size_t size = std::ranges::size(source);
        if (size == 0)
            return source;
        auto first = std::ranges::begin(source);
        std::swap(first[LimitIndex(index, size)], first[LimitIndex(with, size)]);
        return source;
    }

private:
    // index limited to [0, size - 1]; 0 for an empty array.
    static size_t LimitIndex(int32_t index, size_t size)
    {
        if (index <= 0 || size == 0)
            return 0;
        return std::min(static_cast<size_t>(index), size - 1);
    }
};

} // namespace MWGameplay
