/*
 * Runs the game's rules on top of the framework's tournament base: it deals the AI field, judges
 * each finished round and passes the standings to the results area. StartTournament begins a
 * field, then FinishRound or FailRound takes each round's end and updates the stored competitors
 * and the result text. ShowResults comes after FinishRound, because the results area reads that
 * text. Whether a tournament is running follows from the stored field, so clearing the field is
 * what ends one.
 */
#include "game/Tournament/TournamentManager.h"

#include "framework/gameplay/Events/GameplayEvents.h"
#include "framework/gameplay/Ranking/RandomAINameManager.h"
#include "framework/gameplay/Scenes/SceneHandler.h"
#include "framework/gameplay/Tournaments/ITournamentResultsArea.h"
#include "game/Tournament/TournamentSettings.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <algorithm>

namespace
{
// Draws allowed for a name not yet in the field before a repeat is accepted.
constexpr int32_t TOURNAMENT_NAME_ATTEMPTS = 8;
} // namespace

TournamentManager* TournamentManager::Ensure()
{
    if (auto* live = dynamic_cast<TournamentManager*>(Instance()))
        return live;
    // An object created during teardown would have no world to live in, so callers get null and
    // must check for it.
    if (Engine::World::Get().IsTearingDown())
        return nullptr;
    return Engine::GameObject::Create("TournamentManager")->AddComponent<TournamentManager>();
}

void TournamentManager::Awake()
{
    TournamentManagerBase::Awake();
    CacheSettings();
    // The event holds a binding to this object, so OnDestroy must withdraw it, or a later restart
    // would call a destroyed manager.
    GameplayEvents::RestartedGame.Subscribe(this, &TournamentManager::HideResults);
}

void TournamentManager::OnDestroy()
{
    GameplayEvents::RestartedGame.Unsubscribe(this, &TournamentManager::HideResults);
    TournamentManagerBase::OnDestroy();
}

bool TournamentManager::ShowResults(std::vector<TournamentStanding> standings)
{
    if (!ResultsAreaScene().Exists())
        return false;
    // If the scene is already up, the standings go straight to its area instead of loading it
    // again.
    const MWGameplay::SceneHandler* scenes = MWGameplay::SceneHandler::IfExists();
    if (scenes && scenes->HasScenario(std::string(TOURNAMENT_AREA_KEY)))
    {
        HandResults(standings);
        return true;
    }
    // The standings move into the callback, which needs its own copy because it may run after this
    // call has returned.
    return LoadTournamentArea([this, standings = std::move(standings)] { HandResults(standings); });
}

void TournamentManager::HandResults(const std::vector<TournamentStanding>& standings)
{
    auto* area = GetResultsArea<MWGameplay::ITournamentResultsArea<TournamentStanding>>();
    if (!area)
    {
        Engine::Log::Error("TournamentManager: the results area scene has no results area");
        return;
    }
    std::vector<TournamentStanding> others;
    others.reserve(standings.size());
    // Points into `standings`, which does not change during this call, so it stays valid until the
    // hand-over.
    const TournamentStanding* player = nullptr;
    for (const TournamentStanding& standing : standings)
    {
        if (standing.IsPlayer())
            player = &standing;
        else
            others.push_back(standing);
    }
    // The AI competitors must go first: TournamentResultsArea clears its participants on this call
    // and would drop a player added before it.
    area->HandleNonPlayerObjects(others);
    if (player)
        area->HandlePlayerObject(*player);
}

void TournamentManager::HideResults()
{
    const MWGameplay::SceneHandler* scenes = MWGameplay::SceneHandler::IfExists();
    if (scenes && scenes->HasScenario(std::string(TOURNAMENT_AREA_KEY)))
        UnloadTournamentArea({});
}

void TournamentManager::CacheSettings()
{
    const TournamentSettings& settings = TournamentSettings::Instance();
    SetIsActive(settings.tournamentIsActive);
    SetTournamentBadges(settings.badges);
    SetResultsAreaScene(settings.resultsAreaScene);
}

const Tournament* TournamentManager::CurrentTournament() const
{
    // Read from the settings on each call, not from what CacheSettings took over; callers check
    // for null.
    return TournamentSettings::Instance().TournamentAt(GetCurrentTournamentIndex());
}

std::optional<std::string> TournamentManager::GetCurrentTournamentClientID() const
{
    const Tournament* tournament = CurrentTournament();
    if (!tournament)
        return std::nullopt;
    return tournament->tournamentClientID;
}

bool TournamentManager::StartTournament()
{
    const Tournament* tournament = CurrentTournament();
    if (!IsActive() || !tournament)
    {
        Engine::Log::Error(std::string("TournamentManager: no tournament can start: ") +
                           (IsActive() ? "none is authored" : "the mode is switched off"));
        return false;
    }
    // A new tournament starts the turn of regions from the first again.
    m_nextRegion = 0;
    // Names are dealt from freshly mixed tables, so that tournaments differ (the shared
    // generator is seeded at start-up, so a seeded run still repeats). Only here: a game that
    // never starts a tournament draws nothing from the shared generator for it.
    MWGameplay::RandomAINameManager::ShuffleList(0);
    // The player is one of the starting field.
    const int32_t competitors = std::max(tournament->playerStartAmount - 1, 1);
    // A playerStartAmount of 8 gives 7 AI competitors. An amount of 1 or less still gives one, so
    // there is an opponent to play.
    BeginTournament(tournament->numberOfRounds, tournament->playersEliminatedPerRound, competitors,
                    tournament->title);
    SaveStore();
    // The old result would otherwise stand in front of the new tournament's first round in the
    // status line.
    m_lastResult.clear();
    return true;
}

// With regions authored, makes up to TOURNAMENT_NAME_ATTEMPTS draws from the region whose turn it
// is and stops at a name not in `taken`. If no draw is new, the last one is kept, so a field
// larger than the stock of names can still be filled.
std::string
TournamentManager::DrawCompetitorName(const std::vector<MWGameplay::TournamentCompetitorBase>& taken)
{
    const Tournament* tournament = CurrentTournament();
    std::string name;
    for (int32_t attempt = 0; attempt < TOURNAMENT_NAME_ATTEMPTS; ++attempt)
    {
        if (tournament && !tournament->regions.empty())
        {
            const MWGameplay::AINameRegion region =
                tournament->regions[m_nextRegion % tournament->regions.size()];
            name = MWGameplay::RandomAINameManager::GetRandomRegionalName(region);
        }
        if (name.empty())
            name = MWGameplay::RandomAINameManager::GetRandomName();
        const bool used =
            std::any_of(taken.begin(), taken.end(), [&](const auto& c) { return c.GetName() == name; });
        if (!used && !name.empty())
            break;
    }
    // The turn moves once per name, not per attempt: with two regions, three names in a row come
    // from regions 0, 1 and 0.
    ++m_nextRegion;
    return name;
}

void TournamentManager::SetupCompetitors(int32_t competitorCount)
{
    std::vector<MWGameplay::TournamentCompetitorBase> competitors;
    // A negative count cast to size_t would ask for a huge reservation, hence the floor of 0; the
    // loop then adds nobody.
    competitors.reserve(static_cast<size_t>(std::max(competitorCount, 0)));
    for (int32_t i = 0; i < competitorCount; ++i)
    {
        // The list built so far is passed in, so each name is checked against those already dealt.
        std::string name = DrawCompetitorName(competitors);
        competitors.emplace_back(std::move(name), GetRandomTournamentBadgeID());
    }
    StoreCompetitors(competitors);
}

std::string TournamentManager::Ordinal(int32_t position)
{
    const int32_t n = position + 1;
    const char* suffix = "TH";
    // Numbers ending in 11 to 13 keep "TH". Position 0 gives 1ST, 10 gives 11TH, 20 gives 21ST and
    // 110 gives 111TH.
    if (n % 100 < 11 || n % 100 > 13)
    {
        if (n % 10 == 1)
            suffix = "ST";
        else if (n % 10 == 2)
            suffix = "ND";
        else if (n % 10 == 3)
            suffix = "RD";
    }
    return std::to_string(n) + suffix;
}

std::string TournamentManager::RoundSummary() const
{
    if (!IsRunning())
        return {};
    // The stored field holds only the AI competitors, so the player is added: 5 stored make 6
    // players.
    const auto players = static_cast<int32_t>(GetCompetitorData().size()) + 1;
    return "ROUND " + std::to_string(GetCurrentRound()) + " OF " + std::to_string(GetFinalRound()) + " - " +
           std::to_string(players) + " PLAYERS";
}

void TournamentManager::FailRound()
{
    if (!IsRunning())
        return;
    // The same call FinishRound makes for a lost round; there are no standings here, so the result
    // names no place.
    CheckTournamentComplete(true, true, false);
    SaveStore(); // the base keeps a lost round unsaved; the game saves every outcome at once
    m_lastResult = "KNOCKED OUT IN ROUND " + std::to_string(GetCurrentRound()) + " - A NEW FIELD AWAITS";
}

TournamentManager::RoundOutcome
TournamentManager::FinishRound(const std::vector<TournamentStanding>& standings)
{
    const auto found = std::find_if(standings.begin(), standings.end(),
                                    [](const TournamentStanding& s) { return s.IsPlayer(); });
    // Without a running tournament or a player in the standings there is nothing to judge, and the
    // field, the store and the last result stay untouched.
    if (!IsRunning() || found == standings.end())
        return RoundOutcome::ELIMINATED;
    // The standings come best first, so the index is the place counted from 0.
    const auto position = static_cast<int32_t>(found - standings.begin());
    const auto field = static_cast<int32_t>(standings.size());
    const int32_t round = GetCurrentRound();
    const std::string place = Ordinal(position) + " OF " + std::to_string(field);

    // Never knock out the last AI competitor: a tournament needs someone to play.
    const int32_t eliminated = std::clamp(GetEliminationAmount(), 0, std::max(field - 2, 0));
    // With 8 in the field and 2 leaving, positions 6 and 7 are out, so 7TH place fails and 6TH
    // advances. With 3 in the field the clamp lowers 2 to 1, and with 2 it leaves 0. In the final
    // only position 0 passes.
    const bool failed = IsFinalRound() ? position != 0 : position >= field - eliminated;
    if (failed)
    {
        CheckTournamentComplete(true, true, false);
        SaveStore();
        m_lastResult = "KNOCKED OUT IN ROUND " + std::to_string(round) + " (" + place + ") - TRY AGAIN";
        return RoundOutcome::ELIMINATED;
    }
    // The player stands above the cut here, so only AI competitors are removed.
    for (int32_t i = field - eliminated; i < field; ++i)
        RemoveCompetitor(MWGameplay::TournamentCompetitorBase(standings[static_cast<size_t>(i)]));
    // Title and index are read before the completion check, so the message and badge belong to the
    // tournament just played whatever that call changes.
    const std::string title = GetCurrentTournamentTitle().value_or("TOURNAMENT");
    const int32_t tournamentIndex = GetCurrentTournamentIndex();
    if (CheckTournamentComplete(false, true, false))
    {
        // An empty field makes IsRunning false until a tournament is started again.
        StoreCompetitors(std::vector<MWGameplay::TournamentCompetitorBase>{});
        SaveStore();
        const MWGameplay::TournamentBadge* badge = GetTournamentBadgeSprite(tournamentIndex);
        m_lastResult = "CHAMPION OF " + title + (badge ? " - " + badge->Title() + " WON" : std::string());
        return RoundOutcome::BEATEN;
    }
    m_lastResult =
        "ROUND " + std::to_string(round) + ": " + place + " - " + std::to_string(eliminated) + " KNOCKED OUT";
    return RoundOutcome::ADVANCED;
}
