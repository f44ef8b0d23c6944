/*
 * Keeps behaviours in the order they were added, with constant-time removal and lookup. Each
 * behaviour stores its position plus one for this list, and 0 means it is absent.
 */
#include "platform/scene/HookList.h"

#include "platform/scene/Behaviour.h"

namespace Engine
{

void HookList::Add(Behaviour* behaviour)
{
    uint32_t& slot = behaviour->m_listSlots[m_listIndex];
    if (slot != 0)
        return;
    m_items.push_back(behaviour);
    slot = static_cast<uint32_t>(m_items.size());
}

void HookList::Remove(Behaviour* behaviour)
{
    uint32_t& slot = behaviour->m_listSlots[m_listIndex];
    if (slot == 0)
        return;
    m_items[slot - 1] = nullptr;
    slot = 0;
    ++m_holes;
}

bool HookList::Contains(const Behaviour* behaviour) const
{
    return behaviour->m_listSlots[m_listIndex] != 0;
}

void HookList::Compact()
{
    if (m_holes == 0)
        return;
    size_t out = 0;
    for (Behaviour* b : m_items)
    {
        if (!b)
            continue;
        m_items[out++] = b;
        // `out` has already advanced, so it is the position plus one: A, null, B becomes A, B, and
        // B's slot drops from 3 to 2.
        b->m_listSlots[m_listIndex] = static_cast<uint32_t>(out);
    }
    m_items.resize(out);
    m_holes = 0;
}

void HookList::Clear()
{
    // A slot left nonzero would make a later Add return early.
    for (Behaviour* b : m_items)
        if (b)
            b->m_listSlots[m_listIndex] = 0;
    m_items.clear();
    m_holes = 0;
}

} // namespace Engine
