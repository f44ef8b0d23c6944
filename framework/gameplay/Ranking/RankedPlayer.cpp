/*
 * Keeps one participant's points and name and tells the RankingManager about changes. Awake and
 * OnDestroy bracket its membership, both point setters report through ScoreChanged, and the
 * position is asked of the manager each time rather than stored here.
 */
#include "framework/gameplay/Ranking/RankedPlayer.h"

#include "framework/gameplay/Ranking/RankingManager.h"

#include <algorithm>
#include <limits>

namespace MWGameplay
{

void RankedPlayer::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_points", m_points);
    fields.Field("m_name", m_name);
    fields.Field("m_isPlayer", m_isPlayer);
}

void RankedPlayer::Awake()
{
    if (RankingManager* manager = RankingManager::Instance())
        manager->RegisterElement(this);
}

void RankedPlayer::OnDestroy()
{
    // IfExists: asking for the instance during teardown must not make a new manager.
    if (RankingManager* manager = RankingManager::IfExists())
        manager->DeregisterElement(this);
}

void RankedPlayer::Init(std::string name, bool isPlayer)
{
    m_name = std::move(name);
    m_isPlayer = isPlayer;
    m_points = 0;
}

void RankedPlayer::AddPoints(int32_t points)
{
    // Widened before adding, because signed 32-bit overflow is undefined: 2147483647 + 1 becomes
    // 2147483648 here and is clamped back to 2147483647.
    const int64_t sum = static_cast<int64_t>(m_points) + points;
    m_points = static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    RankingManager::ScoreChanged();
}

void RankedPlayer::SetPoints(int32_t points)
{
    // Replaces the total and reports it even when the value is the same.
    m_points = points;
    RankingManager::ScoreChanged();
}

int32_t RankedPlayer::GetPosition() const
{
    const RankingManager* manager = RankingManager::IfExists();
    return manager ? manager->PositionOf(this) : -1;
}

} // namespace MWGameplay
