#pragma once
// The base of a knock-out tournament mode: the player meets a field of AI competitors over
// several rounds, competitors are eliminated between rounds, and winning the final round beats
// the tournament, whose badge the player then holds.
//
// All progress lives in the save store under the tournament bucket's keys (read through the
// core access with the defaults below), so the manager holds only its settings, the registered
// results-area controller and the active flag. Nothing here makes a tournament active: a
// derived manager calls SetIsActive and writes the round structure (BeginTournament).
//
// Beyond the plain bookkeeping:
// - beating a tournament, and beginning one, put the round counter back to 1, so a win after
//   the final round starts the next tournament's first round instead of beating another;
// - with no badges, a competitor gets -1 (no badge) whatever the draw;
// - a badge index outside the list (a tournament index past the last badge included) gives no
//   badge instead of reading past the list;
// - GetResultsArea of a type the registered controller is not gives null;
// - Instance() is cleared when the manager is destroyed.
//
// The competitor type T of the templates needs a SaveRecord<T>; the stored list is read as T.

#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Atrium/CoreAccess.h"
#include "framework/core/SaveData/Buckets/BucketTournaments.h"
#include "framework/gameplay/Scenes/SceneReference.h"
#include "framework/gameplay/Tournaments/TournamentBadge.h"
#include "framework/gameplay/Tournaments/TournamentCompetitorBase.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace MWGameplay
{

class TournamentManagerBase : public Engine::Behaviour
{
public:
    using Action = std::function<void()>;
    using Keys = MWCore::SaveData::BucketTournaments;

    static constexpr std::string_view TOURNAMENT_AREA_KEY = "TOURNAMENT_AREA_KEY";
    static constexpr int32_t DEFAULT_TOURNAMENT_INDEX = 0;
    static constexpr int32_t DEFAULT_HIGHEST_BEATEN_INDEX = -1;
    static constexpr int32_t DEFAULT_ROUND = 1;
    static constexpr int32_t DEFAULT_ELIMINATION_AMOUNT = 0;

    void Reflect(Engine::Fields& fields) override;

    // The most recently created manager, or null once it is destroyed.
    static TournamentManagerBase* Instance() { return s_instance.Get(); }

    bool IsActive() const { return m_isActive; }

    // Draws competitorCount names and badges and stores them as the competitor list.
    virtual void SetupCompetitors(int32_t competitorCount);
    // Advances the tournament after a round; true when it has just been beaten.
    template <class T = TournamentCompetitorBase>
    bool CheckTournamentComplete(bool playerFailed, bool saveData, bool generateNewTournament)
    {
        const auto stored = static_cast<int32_t>(GetCompetitorData<T>().size());
        return AdvanceTournament(playerFailed, saveData, generateNewTournament, stored);
    }
    // Saves the store when active and either the final round is reached or forceOverwrite.
    virtual void PopulateNewTournamentData(bool forceOverwrite);
    // Stores a new tournament's structure: round 1 of finalRound, the elimination amount, the
    // title and a fresh field of competitorCount. Negative counts are taken as 0, and a final
    // round below 1 as 1.
    void BeginTournament(int32_t finalRound, int32_t eliminationAmount, int32_t competitorCount,
                         std::string_view title);

    template <class T = TournamentCompetitorBase> std::vector<T> GetCompetitorData() const
    {
        const MWCore::CoreAccess* core = MWCore::Atrium::Core();
        return core ? core->GetList<T>(Keys::CURRENT_TOURNAMENT_COMPETITORS) : std::vector<T>();
    }
    // Removes the first stored competitor with the same name (exact text) and badge ID.
    template <class T = TournamentCompetitorBase> void RemoveCompetitor(const T& competitorBase)
    {
        std::vector<T> competitors = GetCompetitorData<T>();
        for (auto it = competitors.begin(); it != competitors.end(); ++it)
        {
            if (it->GetName() == competitorBase.GetName() && it->GetBadgeID() == competitorBase.GetBadgeID())
            {
                competitors.erase(it);
                break;
            }
        }
        StoreCompetitors(competitors);
    }
    template <class T = TournamentCompetitorBase> void StoreCompetitors(const std::vector<T>& competitors)
    {
        if (MWCore::CoreAccess* core = MWCore::Atrium::Core())
            core->SetList(Keys::CURRENT_TOURNAMENT_COMPETITORS, competitors);
    }

    int32_t GetRandomTournamentBadgeID() const;
    // The badge of the highest tournament beaten; null when none was beaten.
    const TournamentBadge* GetPlayersCurrentBadge() const;
    // Null for -1 and for any index outside the badge list.
    const TournamentBadge* GetTournamentBadgeSprite(int32_t index) const;
    const TournamentBadge* GetCurrentTournamentSprite() const;
    bool HasActiveTournament() const;
    int32_t GetCurrentTournamentIndex() const;
    int32_t GetHighestBeatenTournamentIndex() const;
    int32_t GetEliminationAmount() const;
    int32_t GetCurrentRound() const;
    int32_t GetFinalRound() const;
    bool IsFinalRound() const;
    std::optional<std::string> GetCurrentTournamentTitle() const;
    virtual std::optional<std::string> GetCurrentTournamentClientID() const { return std::nullopt; }

    // The registered controller as T, or null (none registered, or not a T).
    template <class T> T* GetResultsArea() const { return dynamic_cast<T*>(m_resultsAreaComponent.Get()); }
    template <class T> void SetResultsArea(T* component) { m_resultsAreaComponent = component; }

    // Loads Instance()'s results-area scene as the scenario TOURNAMENT_AREA_KEY; callback runs
    // once it has loaded. False (callback never runs) without a manager, a scene or a scene
    // handler, or when the scene handler refuses the load.
    static bool LoadTournamentArea(Action callback);
    static void UnloadTournamentArea(Action callback);

    virtual void CacheSettings() {}
    virtual void GameSettingsReceived() {}

    float CompetitorBadgePercentage() const { return m_competitorBadgePercentage; }
    void SetCompetitorBadgePercentage(float percentage) { m_competitorBadgePercentage = percentage; }
    const std::vector<TournamentBadge>& TournamentBadges() const { return m_tournamentBadges; }
    void SetTournamentBadges(std::vector<TournamentBadge> badges) { m_tournamentBadges = std::move(badges); }
    const SceneReference& ResultsAreaScene() const { return m_resultsAreaScene; }
    void SetResultsAreaScene(SceneReference scene) { m_resultsAreaScene = std::move(scene); }

protected:
    void Awake() override;
    void OnDestroy() override;

    void SetIsActive(bool active) { m_isActive = active; }
    // The step of CheckTournamentComplete that does not depend on the competitor type.
    virtual bool AdvanceTournament(bool playerFailed, bool saveData, bool generateNewTournament,
                                   int32_t storedCompetitors);
    static void SetInt(std::string_view key, int32_t value);
    static int32_t GetInt(std::string_view key, int32_t defaultValue);
    static void SaveStore();

private:
    static inline Engine::Ref<TournamentManagerBase> s_instance;

    SceneReference m_resultsAreaScene;
    float m_competitorBadgePercentage = 0.5f;
    std::vector<TournamentBadge> m_tournamentBadges;
    Engine::Ref<Engine::Component> m_resultsAreaComponent;
    bool m_isActive = false;
};

} // namespace MWGameplay
