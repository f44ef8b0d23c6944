/*
 * Keeps a list of participants and sorts it lazily. Registration and score changes only set a
 * flag; LateUpdate finds the flag, drops dead entries, sorts with Compare, clears the flag and
 * sends the event. Until then newcomers sit at the end, so a position is only as fresh as the last
 * sort.
 */
#include "framework/gameplay/Ranking/RankingManager.h"

#include "framework/gameplay/Ranking/RankedPlayer.h"

#include <algorithm>

namespace MWGameplay
{

void RankingManager::RegisterElement(RankedPlayer* rankedElement)
{
    if (!rankedElement)
        return;
    if (PositionOf(rankedElement) < 0)
        m_ranking.emplace_back(rankedElement);
    m_scoreChanged = true;
}

void RankingManager::DeregisterElement(RankedPlayer* rankedElement)
{
    // A null or unregistered participant gives -1 and changes nothing. Erasing keeps the others in
    // order, so no re-sort is requested.
    const int32_t position = PositionOf(rankedElement);
    if (position >= 0)
        m_ranking.erase(m_ranking.begin() + position);
}

void RankingManager::ScoreChanged()
{
    if (RankingManager* manager = Instance())
        manager->m_scoreChanged = true;
}

int32_t RankingManager::Compare(const RankedPlayer& x, const RankedPlayer& y)
{
    if (&x == &y)
        return 0;
    if (x.Points() != y.Points())
        return x.Points() > y.Points() ? -1 : 1;
    if (x.IsPlayer() != y.IsPlayer())
        return x.IsPlayer() ? -1 : 1;
    // Descending by name: the greater name first. std::string compares bytes as unsigned
    // characters, which for UTF-8 is code point order.
    const int order = x.Name().compare(y.Name());
    return order > 0 ? -1 : (order < 0 ? 1 : 0);
}

RankedPlayer* RankingManager::At(int32_t position) const
{
    if (position < 0 || position >= Count())
        return nullptr;
    return m_ranking[static_cast<size_t>(position)].Get();
}

int32_t RankingManager::PositionOf(const RankedPlayer* rankedElement) const
{
    if (!rankedElement)
        return -1;
    for (size_t i = 0; i < m_ranking.size(); ++i)
        if (m_ranking[i].Get() == rankedElement)
            return static_cast<int32_t>(i);
    return -1;
}

void RankingManager::DropDestroyed()
{
    std::erase_if(m_ranking, [](const Engine::Ref<RankedPlayer>& entry) { return entry.Get() == nullptr; });
}

void RankingManager::LateUpdate()
{
    if (!m_scoreChanged)
        return;
    // Has to come before the sort, because the comparison dereferences both entries and a
    // destroyed participant yields null.
    DropDestroyed();
    std::sort(m_ranking.begin(), m_ranking.end(),
              [](const Engine::Ref<RankedPlayer>& x, const Engine::Ref<RankedPlayer>& y)
              { return Compare(*x.Get(), *y.Get()) < 0; });
    // Cleared before the event goes out, so a score change reported by a listener during the event
    // stays marked for the next late update.
    m_scoreChanged = false;
    SendRankingChangedEvent();
}

} // namespace MWGameplay
