/*
 * Keeps a tournament's progress in the save store and reads it back on each query, so without core
 * access the queries fall back to defaults. BeginTournament writes the round structure and draws
 * the field. After a round, CheckTournamentComplete counts the stored competitors and hands over
 * to AdvanceTournament, which redraws the field on a loss and moves the round or the tournament on
 * after a win. Setting values and saving the store are separate steps. The results area is loaded
 * and unloaded through the scene handler under one shared key.
 */
#include "framework/gameplay/Tournaments/TournamentManagerBase.h"

#include "framework/gameplay/Ranking/RandomAINameManager.h"
#include "framework/gameplay/Scenes/SceneHandler.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <algorithm>

namespace MWGameplay
{

void TournamentManagerBase::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_resultsAreaScene", m_resultsAreaScene);
    fields.Field("m_competitorBadgePercentage", m_competitorBadgePercentage);
    fields.Field("m_tournamentBadges", m_tournamentBadges);
}

void TournamentManagerBase::Awake()
{
    s_instance = this;
    Engine::DontDestroyOnLoad(GetGameObject());
}

void TournamentManagerBase::OnDestroy()
{
    // A newer manager may have taken over s_instance, and destroying the older one must not clear
    // it.
    if (s_instance.Get() == this)
        s_instance = {};
}

void TournamentManagerBase::SetInt(std::string_view key, int32_t value)
{
    // Without core access the write is dropped silently.
    if (MWCore::CoreAccess* core = MWCore::Atrium::Core())
        core->SetInt(key, value);
}

int32_t TournamentManagerBase::GetInt(std::string_view key, int32_t defaultValue)
{
    const MWCore::CoreAccess* core = MWCore::Atrium::Core();
    return core ? core->GetInt(key, defaultValue) : defaultValue;
}

void TournamentManagerBase::SaveStore()
{
    if (MWCore::CoreAccess* core = MWCore::Atrium::Core())
        core->SaveBucketData();
}

void TournamentManagerBase::SetupCompetitors(int32_t competitorCount)
{
    std::vector<TournamentCompetitorBase> competitors;
    // The count is raised to 0 before the cast: -1 as size_t would be the largest value, and
    // reserve would throw. A negative count then skips the loop and stores an empty list.
    competitors.reserve(static_cast<size_t>(std::max(competitorCount, 0)));
    for (int32_t i = 0; i < competitorCount; ++i)
    {
        std::string name = RandomAINameManager::GetRandomName();
        competitors.emplace_back(std::move(name), GetRandomTournamentBadgeID());
    }
    StoreCompetitors(competitors);
}

bool TournamentManagerBase::AdvanceTournament(bool playerFailed, bool saveData, bool generateNewTournament,
                                              int32_t storedCompetitors)
{
    // A loss leaves the round and the tournament index alone and draws as many new competitors as
    // are stored, 12 for 12. It returns before the saveData step.
    if (playerFailed)
    {
        SetupCompetitors(storedCompetitors);
        return false;
    }
    const int32_t current = GetCurrentTournamentIndex();
    bool beaten = false;
    if (IsFinalRound())
    {
        // The record only rises: with 4 stored, beating tournament 2 leaves it at 4. The default
        // of -1 lets a win in tournament 0 count.
        if (GetHighestBeatenTournamentIndex() < current)
            SetInt(Keys::HIGHEST_BEATEN_TOURNAMENT_INDEX, current);
        // Stays at INT32_MAX, since adding 1 there would be signed overflow, which is undefined.
        SetInt(Keys::CURRENT_TOURNAMENT_INDEX, current < INT32_MAX ? current + 1 : current);
        // Has to run before the round counter is reset, because PopulateNewTournamentData(false)
        // acts only while IsFinalRound() holds. After the reset a three-round tournament would
        // read as round 1 of 3 and be passed over.
        if (generateNewTournament)
            PopulateNewTournamentData(false);
        // The next win belongs to the next tournament: back to its first round (a tournament
        // generated just now has stored its own first round already; storing it again is harmless).
        SetInt(Keys::CURRENT_TOURNAMENT_CURRENT_ROUND, DEFAULT_ROUND);
        beaten = true;
    }
    else
    {
        const int32_t round = GetCurrentRound();
        SetInt(Keys::CURRENT_TOURNAMENT_CURRENT_ROUND, round < INT32_MAX ? round + 1 : round);
    }
    // Follows the writes above, so that the new index and round are saved together.
    if (saveData)
        SaveStore();
    return beaten;
}

void TournamentManagerBase::PopulateNewTournamentData(bool forceOverwrite)
{
    if (!m_isActive)
        return;
    if (IsFinalRound() || forceOverwrite)
        SaveStore();
}

void TournamentManagerBase::BeginTournament(int32_t finalRound, int32_t eliminationAmount,
                                            int32_t competitorCount, std::string_view title)
{
    SetInt(Keys::CURRENT_TOURNAMENT_CURRENT_ROUND, DEFAULT_ROUND);
    // Rounds count up from 1 and IsFinalRound tests for equality, so a final round of 0 would
    // never be reached.
    SetInt(Keys::CURRENT_TOURNAMENT_FINAL_ROUND, std::max(finalRound, DEFAULT_ROUND));
    SetInt(Keys::CURRENT_TOURNAMENT_ELIMINATION_AMOUNT, std::max(eliminationAmount, 0));
    if (MWCore::CoreAccess* core = MWCore::Atrium::Core())
        core->SetString(Keys::CURRENT_TOURNAMENT_TITLE, title);
    SetupCompetitors(std::max(competitorCount, 0));
}

int32_t TournamentManagerBase::GetRandomTournamentBadgeID() const
{
    const float draw = Engine::Random::Value();
    // The setting is a fraction and acts as the chance of no badge: at 0.5 a draw of 0.3 gives
    // NO_BADGE, while 0.7 goes on to pick one.
    if (draw < m_competitorBadgePercentage || m_tournamentBadges.empty())
        return TournamentCompetitorBase::NO_BADGE;
    return Engine::Random::Range(0, static_cast<int32_t>(m_tournamentBadges.size()));
}

const TournamentBadge* TournamentManagerBase::GetTournamentBadgeSprite(int32_t index) const
{
    if (index < 0 || index >= static_cast<int32_t>(m_tournamentBadges.size()))
        return nullptr;
    // Points into the manager's own vector, so it must not be kept across SetTournamentBadges or
    // past the manager's life.
    return &m_tournamentBadges[static_cast<size_t>(index)];
}

const TournamentBadge* TournamentManagerBase::GetPlayersCurrentBadge() const
{
    return GetTournamentBadgeSprite(GetHighestBeatenTournamentIndex());
}

const TournamentBadge* TournamentManagerBase::GetCurrentTournamentSprite() const
{
    return GetTournamentBadgeSprite(GetCurrentTournamentIndex());
}

bool TournamentManagerBase::HasActiveTournament() const
{
    // Judged by the stored list, not by m_isActive: a single remaining competitor already gives
    // false.
    return GetCompetitorData<TournamentCompetitorBase>().size() > 1;
}

int32_t TournamentManagerBase::GetCurrentTournamentIndex() const
{
    return GetInt(Keys::CURRENT_TOURNAMENT_INDEX, DEFAULT_TOURNAMENT_INDEX);
}

int32_t TournamentManagerBase::GetHighestBeatenTournamentIndex() const
{
    return GetInt(Keys::HIGHEST_BEATEN_TOURNAMENT_INDEX, DEFAULT_HIGHEST_BEATEN_INDEX);
}

int32_t TournamentManagerBase::GetEliminationAmount() const
{
    return GetInt(Keys::CURRENT_TOURNAMENT_ELIMINATION_AMOUNT, DEFAULT_ELIMINATION_AMOUNT);
}

int32_t TournamentManagerBase::GetCurrentRound() const
{
    return GetInt(Keys::CURRENT_TOURNAMENT_CURRENT_ROUND, DEFAULT_ROUND);
}

int32_t TournamentManagerBase::GetFinalRound() const
{
    return GetInt(Keys::CURRENT_TOURNAMENT_FINAL_ROUND, DEFAULT_ROUND);
}

bool TournamentManagerBase::IsFinalRound() const
{
    // Both values default to 1, so with nothing stored this is true and the first win beats the
    // tournament.
    return GetCurrentRound() == GetFinalRound();
}

std::optional<std::string> TournamentManagerBase::GetCurrentTournamentTitle() const
{
    const MWCore::CoreAccess* core = MWCore::Atrium::Core();
    return core ? core->GetString(Keys::CURRENT_TOURNAMENT_TITLE, std::nullopt) : std::nullopt;
}

bool TournamentManagerBase::LoadTournamentArea(Action callback)
{
    const TournamentManagerBase* manager = Instance();
    if (!manager || !manager->m_resultsAreaScene.Exists())
    {
        Engine::Log::Error("TournamentManagerBase: no results-area scene to load");
        return false;
    }
    SceneHandler* scenes = SceneHandler::Instance();
    if (!scenes)
        return false;
    return scenes->LoadScenario(std::string(TOURNAMENT_AREA_KEY), manager->m_resultsAreaScene.GetName(),
                                std::move(callback), false, false);
}

void TournamentManagerBase::UnloadTournamentArea(Action callback)
{
    // Without a scene handler the callback is dropped without running, and the caller gets no sign
    // of it.
    if (SceneHandler* scenes = SceneHandler::Instance())
        scenes->UnloadScenario(std::string(TOURNAMENT_AREA_KEY), std::move(callback));
}

} // namespace MWGameplay
