#include "platform/events/EventRegistry.h"

#include <algorithm>
#include <vector>

namespace Engine
{

namespace
{

struct Entry
{
    void* event;
    void (*clear)(void* event);
};

struct RegistryState
{
    std::vector<Entry> entries;
    // While ClearAll walks the entries, a destroyed event only blanks its entry, so that the
    // walk's indices stay valid; the blanks are removed when the outermost walk ends.
    int clearingDepth = 0;
};

// Constructed by the first registration, so it exists before (and outlives) every static
// event that registers, whatever the order of static initialisation across files.
RegistryState& State()
{
    static RegistryState s_state;
    return s_state;
}

} // namespace

void EventRegistry::Register(void* event, ClearFunction clear)
{
    State().entries.push_back({event, clear});
}

void EventRegistry::Unregister(const void* event)
{
    RegistryState& state = State();
    auto found = std::find_if(state.entries.begin(), state.entries.end(),
                              [event](const Entry& entry) { return entry.event == event; });
    if (found == state.entries.end())
        return;
    if (state.clearingDepth > 0)
        found->event = nullptr;
    else
        state.entries.erase(found);
}

void EventRegistry::ClearAll()
{
    RegistryState& state = State();
    ++state.clearingDepth;
    // Indexed on purpose: clearing runs listeners' destructors, which may register events.
    for (size_t i = 0; i < state.entries.size(); ++i)
    {
        const Entry entry = state.entries[i];
        if (entry.event)
            entry.clear(entry.event);
    }
    if (--state.clearingDepth == 0)
        std::erase_if(state.entries, [](const Entry& entry) { return entry.event == nullptr; });
}

size_t EventRegistry::RegisteredCount()
{
    const RegistryState& state = State();
    return static_cast<size_t>(std::count_if(state.entries.begin(), state.entries.end(),
                                             [](const Entry& entry) { return entry.event != nullptr; }));
}

} // namespace Engine
