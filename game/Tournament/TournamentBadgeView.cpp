/*
 * Turns the tournament manager's state into a menu badge and a status line. Refresh asks two
 * static helpers, one for the badge and one for the text, and shows or hides each part by whether
 * there is something to show. The helpers take the manager as an argument and touch no view, so
 * other screens can use them too, as TournamentEntry does with StatusLine.
 */
#include "game/Tournament/TournamentBadgeView.h"

#include "framework/gameplay/Input/JoystickSprites.h"
#include "game/Tournament/TournamentManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

#include <algorithm>

void TournamentBadgeView::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_badgeRoot", m_badgeRoot);
    fields.Field("m_badgeImage", m_badgeImage);
    fields.Field("m_badgeTitle", m_badgeTitle);
    fields.Field("m_statusRoot", m_statusRoot);
    fields.Field("m_statusText", m_statusText);
}

namespace
{
constexpr int32_t TOURNAMENT_MEDAL_SIZE = 64;
} // namespace

void TournamentBadgeView::OnEnable()
{
    Refresh();
}

const MWGameplay::TournamentBadge* TournamentBadgeView::HeldBadge(const TournamentManager& manager)
{
    const int32_t highest = manager.GetHighestBeatenTournamentIndex();
    const auto count = static_cast<int32_t>(manager.TournamentBadges().size());
    if (highest < 0 || count == 0)
        return nullptr;
    // With 3 badges and highest index 4, min(4, 2) picks badge 2, the last one.
    return manager.GetTournamentBadgeSprite(std::min(highest, count - 1));
}

std::string TournamentBadgeView::StatusLine(const TournamentManager& manager)
{
    const std::string summary = manager.RoundSummary();
    const std::string& last = manager.LastResult();
    // Without a running tournament only the last result is told, and that may be empty too. With
    // one, the round stands alone or follows the last result as "NEXT".
    if (summary.empty())
        return last;
    return last.empty() ? "TOURNAMENT: " + summary : last + "\nNEXT: " + summary;
}

void TournamentBadgeView::Refresh()
{
    const TournamentManager* manager = TournamentManager::Ensure();
    const MWGameplay::TournamentBadge* badge = manager ? HeldBadge(*manager) : nullptr;
    if (Engine::GameObject* root = m_badgeRoot.Get())
        if (root->ActiveSelf() != (badge != nullptr))
            root->SetActive(badge != nullptr);
    if (badge)
    {
        if (Engine::UiImage* image = m_badgeImage.Get())
        {
            // The medal is made only while the image has no sprite, so later refreshes reuse it.
            // The image gets a plain pointer and the view keeps the ownership, so m_medalSprite
            // must stay alive as long as the image draws it.
            if (!image->Sprite())
            {
                m_medalSprite =
                    MWGameplay::JoystickSprites::MakeRing("TournamentMedal", TOURNAMENT_MEDAL_SIZE, 1.0f);
                image->SetSprite(m_medalSprite.get());
            }
            image->SetColor(badge->GetColor());
        }
        if (Engine::Text* title = m_badgeTitle.Get())
            title->SetText(badge->Title());
    }
    const std::string line = manager ? StatusLine(*manager) : std::string();
    // Active and empty, or inactive and filled, are the two mismatches; SetActive is called only
    // for those.
    if (Engine::GameObject* root = m_statusRoot.Get())
        if (root->ActiveSelf() == line.empty())
            root->SetActive(!line.empty());
    if (Engine::Text* status = m_statusText.Get())
        status->SetText(line);
}
