#pragma once
// EventRegistry: the list of events that a world reset empties. Static hubs declare their
// events with EventScope::STATIC (`static inline Engine::Event<> GameStarted{
// Engine::EventScope::STATIC};`); EventRegistry::ClearAll() then drops every listener of every
// such event, so that one test world leaves nothing subscribed for the next.
//
// Main thread only, like the events themselves: nothing here is synchronised.

#include <cstddef>
#include <cstdint>

namespace Engine
{

enum class EventScope : int32_t
{
    LOCAL = 0,  // owned by an object; its owner's lifetime bounds its listeners
    STATIC = 1, // lives for the process; registered so that ClearAll empties it
};

class EventRegistry
{
public:
    // Clears every registered event. An event that is registered while this runs (by a
    // listener's destructor, say) is cleared too; one that is destroyed is skipped safely.
    static void ClearAll();

    static size_t RegisteredCount();

private:
    template <class... Args> friend class Event;

    using ClearFunction = void (*)(void* event);

    static void Register(void* event, ClearFunction clear);
    static void Unregister(const void* event);
};

} // namespace Engine
