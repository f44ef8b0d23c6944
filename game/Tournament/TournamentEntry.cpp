/*
 * Fills in the tournament button's label and status text, and starts the tournament when the
 * button is pressed. Both texts are worked out again each time the component is enabled, from the
 * manager's state at that moment. Without a manager the label offers a start and the status stays
 * empty.
 */
#include "game/Tournament/TournamentEntry.h"

#include "game/Flow/GameScreenManager.h"
#include "game/Tournament/TournamentBadgeView.h"
#include "game/Tournament/TournamentManager.h"
#include "platform/ui/Text.h"

void TournamentEntry::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_buttonLabel", m_buttonLabel);
    fields.Field("m_statusText", m_statusText);
}

void TournamentEntry::OnEnable()
{
    Refresh();
}

void TournamentEntry::Refresh()
{
    const TournamentManager* manager = TournamentManager::Ensure();
    const bool running = manager && manager->IsRunning();
    if (Engine::Text* label = m_buttonLabel.Get())
        label->SetText(running ? RESTART_LABEL : START_LABEL);
    if (Engine::Text* status = m_statusText.Get())
    {
        const Tournament* tournament = manager ? manager->CurrentTournament() : nullptr;
        std::string line = manager ? TournamentBadgeView::StatusLine(*manager) : std::string();
        // With nothing under way and no last result, the line advertises the current tournament,
        // for example "Tournament: 8 PLAYERS, 3 ROUNDS" with the default settings.
        if (line.empty() && tournament)
            line = tournament->title + ": " + std::to_string(tournament->playerStartAmount) + " PLAYERS, " +
                   std::to_string(tournament->numberOfRounds) + " ROUNDS";
        status->SetText(line);
    }
}

void TournamentEntry::StartTournament()
{
    TournamentManager* manager = TournamentManager::Ensure();
    // A refused start leaves the player on this screen.
    if (!manager || !manager->StartTournament())
        return;
    GameScreenManager::PopScreen();
}
