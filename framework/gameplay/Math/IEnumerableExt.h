#pragma once
// Sequence helpers.

#include <ranges>
#include <utility>

namespace MWGameplay
{

class IEnumerableExt
{
public:
    // Calls action on each element of ie, in order.
    template <std::ranges::input_range R, class Action> static void ForEach(R&& ie, Action&& action)
    {
        for (auto&& element : ie)
            action(element);
    }
};

} // namespace MWGameplay
