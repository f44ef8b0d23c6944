/*
 * Refills a fixed set of existing rows from the ranking manager instead of creating any. Awake
 * subscribes UpdateScore to the ranking event and OnDestroy removes it. Each refresh walks the
 * fixed rows, notes whether the local player was among them, and passes that on to decide the
 * extra row.
 */
#include "framework/gameplay/Ranking/RealTimeRankingWidget.h"

#include "framework/gameplay/Ranking/RankedPlayer.h"
#include "framework/gameplay/Ranking/RankingCell.h"
#include "framework/gameplay/Ranking/RankingManager.h"
#include "platform/scene/GameObject.h"

namespace MWGameplay
{

void RealTimeRankingWidget::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_elements", m_elements);
    fields.Field("m_extraElement", m_extraElement);
}

void RealTimeRankingWidget::Awake()
{
    RankingManager::RankingChanged.Subscribe(this, &RealTimeRankingWidget::UpdateScore);
    m_subscribed = true;
    // Fills the rows at once, since the event only comes with the next re-sort and the rows would
    // show their authored content until then.
    UpdateScore();
}

void RealTimeRankingWidget::OnDestroy()
{
    if (m_subscribed)
        RankingManager::RankingChanged.Unsubscribe(this, &RealTimeRankingWidget::UpdateScore);
    m_subscribed = false;
}

void RealTimeRankingWidget::ShowRow(RankingCell* row, bool show)
{
    Engine::GameObject* object = row->GetGameObject();
    // Compares first, so a refresh that changes nothing does not switch the object's active state
    // again.
    if (object->ActiveSelf() != show)
        object->SetActive(show);
}

void RealTimeRankingWidget::UpdateScore()
{
    const RankingManager* manager = RankingManager::IfExists();
    const int32_t count = manager ? manager->Count() : 0;
    bool playerShown = false;
    for (size_t i = 0; i < m_elements.size(); ++i)
    {
        RankingCell* row = m_elements[i].Get();
        if (!row)
            continue;
        const int32_t position = static_cast<int32_t>(i);
        // Without a manager count is 0, so this test also keeps the null manager from being used,
        // and the rows are hidden.
        const RankedPlayer* player = position < count ? manager->At(position) : nullptr;
        ShowRow(row, player != nullptr);
        if (!player)
            continue;
        row->Init(*player, position);
        playerShown = playerShown || player->IsPlayer();
    }
    UpdateExtraRow(playerShown);
}

void RealTimeRankingWidget::UpdateExtraRow(bool playerShown)
{
    RankingCell* extra = m_extraElement.Get();
    if (!extra)
        return;
    const RankingManager* manager = RankingManager::IfExists();
    const RankedPlayer* local = nullptr;
    int32_t localPosition = -1;
    // The search starts just past the fixed rows. With 3 rows and the local player at index 5,
    // indices 3 onwards are checked and the extra row is filled with position 5. If the player is
    // already shown, local stays null and the extra row is hidden below.
    if (!playerShown && manager)
    {
        // The last local player below the fixed rows wins.
        for (int32_t i = static_cast<int32_t>(m_elements.size()); i < manager->Count(); ++i)
        {
            const RankedPlayer* player = manager->At(i);
            if (player && player->IsPlayer())
            {
                local = player;
                localPosition = i;
            }
        }
    }
    ShowRow(extra, local != nullptr);
    if (local)
        extra->Init(*local, localPosition);
}

} // namespace MWGameplay
