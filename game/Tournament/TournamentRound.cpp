/*
 * Plays one tournament round during a stage. Awake joins in only if a tournament is running; it
 * then creates a ranked participant for the player and for each stored competitor. While the game
 * is playing, kills add to the player's points and elapsed time sets the AI scores. Stage
 * completion sorts the participants and reports them to the manager, while a game over reports a
 * lost round. m_open guards all of this, so a round is reported once at most.
 */
#include "game/Tournament/TournamentRound.h"

#include "framework/gameplay/Events/GameplayEvents.h"
#include "framework/gameplay/Ranking/RankingManager.h"
#include "game/Enemies/Enemy.h"
#include "game/Flow/GameManager.h"
#include "game/Tournament/TournamentManager.h"
#include "game/Tournament/TournamentScoreModel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/Text.h"

#include <algorithm>

void TournamentRound::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_panel", m_panel);
    fields.Field("m_roundText", m_roundText);
}

void TournamentRound::Awake()
{
    const TournamentManager* manager = TournamentManager::Ensure();
    const bool running = manager && manager->IsRunning();
    // Set either way, so that an ordinary stage hides the panel.
    if (Engine::GameObject* panel = m_panel.Get())
        panel->SetActive(running);
    if (!running)
        return;
    GameplayEvents::StageComplete.Subscribe(this, &TournamentRound::OnStageComplete);
    GameplayEvents::GameOver.Subscribe(this, &TournamentRound::OnGameOver);
    Enemy::Killed.Subscribe(this, &TournamentRound::OnEnemyKilled);
    // Remembered because the tournament may have ended by OnDestroy, so asking the manager again
    // could give another answer.
    m_subscribed = true;
    if (Engine::Text* text = m_roundText.Get())
        text->SetText(manager->RoundSummary());
    BeginRound();
}

void TournamentRound::OnDestroy()
{
    if (m_subscribed)
    {
        GameplayEvents::StageComplete.Unsubscribe(this, &TournamentRound::OnStageComplete);
        GameplayEvents::GameOver.Unsubscribe(this, &TournamentRound::OnGameOver);
        Enemy::Killed.Unsubscribe(this, &TournamentRound::OnEnemyKilled);
    }
    m_subscribed = false;
}

MWGameplay::RankedPlayer* TournamentRound::AddParticipant(const std::string& name, bool isPlayer)
{
    Engine::GameObject* object =
        Engine::GameObject::Create(isPlayer ? "Participant-Player" : "Participant-AI");
    object->GetTransform()->SetParent(GetTransform());
    auto* ranked = object->AddComponent<MWGameplay::RankedPlayer>();
    ranked->Init(name, isPlayer);
    m_participants.emplace_back(ranked);
    MWGameplay::RankingManager::ScoreChanged(); // Init asks for no sort; the new field needs one
    return ranked;
}

void TournamentRound::BeginRound()
{
    TournamentManager* manager = TournamentManager::Ensure();
    const Tournament* tournament = manager ? manager->CurrentTournament() : nullptr;
    // Leaves m_open false, which makes the updates and event handlers do nothing.
    if (!tournament)
        return;
    const std::vector<MWGameplay::TournamentCompetitorBase> field = manager->GetCompetitorData();
    m_participants.reserve(field.size() + 1);
    m_competitors.reserve(field.size());
    // The player must be added first: OnStageComplete relies on participant 0 being the player and
    // on the competitors following in the order of m_competitors.
    m_player = AddParticipant(TournamentManager::PLAYER_NAME, true);
    const int32_t round = manager->GetCurrentRound();
    for (const MWGameplay::TournamentCompetitorBase& competitor : field)
    {
        Competitor entry;
        entry.ranked = AddParticipant(competitor.GetName(), false);
        entry.badgeID = competitor.GetBadgeID();
        // Drawn once per round, so a competitor keeps one pace throughout the stage.
        entry.pace = TournamentScoreModel::DrawPace(*tournament, round);
        m_competitors.push_back(entry);
    }
    m_open = true;
}

void TournamentRound::Update()
{
    if (!m_open)
        return;
    const GameManager* game = GameManager::IfExists();
    if (!game || !game->IsPlaying())
        return;
    // Counts only time in play, so the AI scores stand still whenever the game is not playing.
    m_playTime += Engine::Time::DeltaTime();
    UpdateAIScores();
}

void TournamentRound::OnEnemyKilled()
{
    const GameManager* game = GameManager::IfExists();
    if (!m_open || !game || !game->IsPlaying())
        return;
    ++m_kills;
    if (MWGameplay::RankedPlayer* player = m_player.Get())
        player->AddPoints(1);
}

void TournamentRound::UpdateAIScores()
{
    for (const Competitor& competitor : m_competitors)
    {
        MWGameplay::RankedPlayer* ranked = competitor.ranked.Get();
        if (!ranked)
            continue;
        // Worked out from the whole play time instead of added up frame by frame, so no fractions
        // are lost. By the formula in Tournament.h, a pace of 45 after 10 seconds gives floor(7.5)
        // = 7.
        const int32_t points = TournamentScoreModel::PointsAt(competitor.pace, m_playTime);
        // Only a change asks for a sort.
        if (points != ranked->Points())
            ranked->SetPoints(points);
    }
}

void TournamentRound::OnStageComplete()
{
    if (!m_open)
        return;
    // Closed before anything is reported, so later kills, a game over or a second completion no
    // longer count.
    m_open = false;
    TournamentManager* manager = TournamentManager::Ensure();
    if (!manager)
        return;
    // The final order, whatever the last late update saw. Participant 0 is the player and
    // participant i + 1 is AI competitor i.
    std::vector<size_t> order;
    // Indices are sorted instead of pointers, because the index still leads to the competitor's
    // badge afterwards. Participants that no longer exist are left out.
    order.reserve(m_participants.size());
    for (size_t i = 0; i < m_participants.size(); ++i)
        if (m_participants[i].Get())
            order.push_back(i);
    std::sort(order.begin(), order.end(),
              [this](size_t x, size_t y) {
                  // A negative result puts x ahead of y, which gives the best-first order
                  // FinishRound needs.
                  return MWGameplay::RankingManager::Compare(*m_participants[x].Get(),
                                                             *m_participants[y].Get()) < 0;
              });
    std::vector<TournamentStanding> standings;
    standings.reserve(order.size());
    for (size_t index : order)
    {
        const MWGameplay::RankedPlayer* ranked = m_participants[index].Get();
        // The player has no competitor entry and gets -1; participant 3 takes its badge from
        // m_competitors[2].
        const int32_t badge = index == 0 ? -1 : m_competitors[index - 1].badgeID;
        standings.emplace_back(ranked->Name(), badge, ranked->Points(), ranked->IsPlayer());
    }
    // Must come before ShowResults, which moves the standings away and leads to a screen showing
    // the result text set here.
    manager->FinishRound(standings);
    manager->ShowResults(std::move(standings));
}

void TournamentRound::OnGameOver()
{
    if (!m_open)
        return;
    // Closing the round here keeps a later stage completion from reporting it again.
    m_open = false;
    if (TournamentManager* manager = TournamentManager::Ensure())
        manager->FailRound();
}
