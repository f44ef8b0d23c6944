/*
 * Gathers the touching pairs of a step and compares them with those of the step before to tell
 * which began, went on or ended. Two lists swap roles through m_current. A step runs BeginStep,
 * then Add for each pair found, then EndStep, which sorts indices by key and walks both sorted
 * lists together. Events hold indices, so they are good only until the next BeginStep or Clear.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

namespace Engine
{

void ContactTracker::BeginStep()
{
    m_current = 1 - m_current;
    m_pairs[m_current].clear();
    m_order[m_current].clear();
    m_events.clear();
}

ContactPair& ContactTracker::Add()
{
    // The reference lasts only until the next Add, which may move the vector's storage.
    return m_pairs[m_current].emplace_back();
}

void ContactTracker::SortAndMerge()
{
    std::vector<ContactPair>& pairs = m_pairs[m_current];
    std::vector<SortEntry>& order = m_order[m_current];
    order.clear();
    for (uint32_t i = 0; i < pairs.size(); ++i)
        order.push_back(SortEntry{pairs[i].key, i});
    // Ties keep the order the pairs were found in, so merged contacts come out the same way
    // every run (std::stable_sort would allocate a buffer each step).
    std::sort(order.begin(), order.end(),
              [](const SortEntry& a, const SortEntry& b)
              { return a.key != b.key ? a.key < b.key : a.index < b.index; });

    size_t kept = 0;
    // Keys 7, 3, 7 sort to indices 1, 0, 2 and shrink to 1, 0: pair 2 hands its contacts to pair
    // 0, up to MAX_CONTACTS, and is no longer referenced.
    for (size_t i = 0; i < order.size(); ++i)
    {
        if (kept > 0 && order[kept - 1].key == order[i].key)
        {
            ContactPair& into = pairs[order[kept - 1].index];
            const ContactPair& from = pairs[order[i].index];
            for (uint8_t c = 0; c < from.contactCount; ++c)
                into.AddContact(from.contacts[c]);
            into.resting = into.resting && from.resting;
            continue;
        }
        order[kept++] = order[i];
    }
    order.resize(kept);
}

void ContactTracker::EndStep()
{
    SortAndMerge();
    const std::vector<SortEntry>& now = m_order[m_current];
    const std::vector<SortEntry>& before = m_order[1 - m_current];
    size_t i = 0;
    size_t j = 0;
    // Keys 3, 7 now against 3, 9 before give STAY for 3 (unless resting), ENTER for 7 and EXIT for
    // 9.
    while (i < now.size() || j < before.size())
    {
        if (j == before.size() || (i < now.size() && now[i].key < before[j].key))
            m_events.push_back(ContactEvent{ContactPhase::ENTER, now[i++].index});
        else if (i == now.size() || before[j].key < now[i].key)
            m_events.push_back(ContactEvent{ContactPhase::EXIT, before[j++].index});
        else
        {
            if (!m_pairs[m_current][now[i].index].resting)
                m_events.push_back(ContactEvent{ContactPhase::STAY, now[i].index});
            ++i;
            ++j;
        }
    }
}

void ContactTracker::Clear()
{
    for (int list = 0; list < 2; ++list)
    {
        m_pairs[list].clear();
        m_order[list].clear();
    }
    m_events.clear();
}

} // namespace Engine
