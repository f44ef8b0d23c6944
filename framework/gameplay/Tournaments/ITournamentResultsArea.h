#pragma once
// The component that runs a tournament's results area: it is handed the AI competitors first,
// then the local player.

#include <vector>

namespace MWGameplay
{

template <class T> class ITournamentResultsArea
{
public:
    virtual ~ITournamentResultsArea() = default;

    virtual void HandleNonPlayerObjects(const std::vector<T>& objects) = 0;
    virtual void HandlePlayerObject(const T& player) = 0;
};

} // namespace MWGameplay
