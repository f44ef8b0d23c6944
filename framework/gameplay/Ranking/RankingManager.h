#pragma once
// The live ranking of a race-like mode: every registered RankedPlayer in ranking order. A change
// of points only marks the ranking; the late update of that frame sorts it once and announces
// RankingChanged once, however many scores changed.
//
// Order (Compare): more points first; with equal points the local player first; then by name,
// the greater name first. Names compare by Unicode code point (byte order of UTF-8), the same
// on every device. Two local players with equal points fall through to the name, and a
// participant compares equal to itself, so the order is consistent and sorting is defined.
// Registering and removing participants does not announce anything by itself.

#include "framework/core/Utils/MonoSingleton.h"
#include "platform/events/Event.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <vector>

namespace MWGameplay
{

class RankedPlayer;

class RankingManager : public MWCore::Utils::MonoSingleton<RankingManager>
{
public:
    static inline Engine::Event<> RankingChanged{Engine::EventScope::STATIC};

    // Appends the participant if it is not yet registered, and asks for a re-sort.
    void RegisterElement(RankedPlayer* rankedElement);
    void DeregisterElement(RankedPlayer* rankedElement);
    void Clear() { m_ranking.clear(); }
    // Asks the scene's manager for a re-sort at the end of this frame.
    static void ScoreChanged();
    // Negative when x ranks before y, positive when after, 0 when equal under every rule.
    static int32_t Compare(const RankedPlayer& x, const RankedPlayer& y);
    static void SendRankingChangedEvent() { RankingChanged.Send(); }

    // In ranking order as of the last re-sort.
    const std::vector<Engine::Ref<RankedPlayer>>& SortedPlayers() const { return m_ranking; }
    int32_t Count() const { return static_cast<int32_t>(m_ranking.size()); }
    // The participant at a position, or null past the end.
    RankedPlayer* At(int32_t position) const;
    int32_t PositionOf(const RankedPlayer* rankedElement) const;
    bool IsScoreChanged() const { return m_scoreChanged; }

protected:
    void LateUpdate() override;

private:
    void DropDestroyed();

    std::vector<Engine::Ref<RankedPlayer>> m_ranking;
    bool m_scoreChanged = false;
};

} // namespace MWGameplay
