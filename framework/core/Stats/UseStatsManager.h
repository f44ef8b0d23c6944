#pragma once
// Use statistics: boots, sessions, plays, install and version history, and the time played and
// spent on advertisements in the current analytics session. Counters and times are saved in the
// use-statistics bucket; every time is in milliseconds since 1970-01-01 UTC.

#include <cstdint>
#include <functional>
#include <string>

namespace MWCore::SaveData
{
class SaveDataManager;
}

namespace MWCore::Stats
{

class UseStatsManager
{
public:
    struct Def
    {
        // The wall clock in milliseconds since 1970; the system clock when empty.
        std::function<int64_t()> nowMs;
        // The analytics manager's current game session; empty: no session ("").
        std::function<std::string()> gameSessionId;
        // The application's version text.
        std::string appVersion = "0.0.1.0";
    };

    UseStatsManager() : UseStatsManager(Def()) {}
    explicit UseStatsManager(Def def);

    // Counts the boot, records the install time and the versions. The store must outlive the
    // manager (or the next call); null: nothing is saved and the queries give 0.
    void Initialise(SaveData::SaveDataManager* saveDataManager);

    // pause true: the session ends here; false: a new session starts.
    void OnApplicationPause(bool pause);
    // After the analytics manager has kept or renewed its game session: with pause false, a
    // new game session restarts the per-session totals.
    void OnApplicationPauseCompleted(bool pause);

    // One more play this boot and in total; raises the core's new-play event.
    void RecordANewPlay();
    void HandleAdStartedEvent();
    void HandleAdCompletedEvent();

    int32_t GetNumberOfBoots() const;
    int32_t GetNumberOfSessions() const;
    int32_t GetGamesPlayedThisBoot() const { return m_gamesPlayedThisBoot; }
    int32_t GetInterstitialsWatched() const;
    // The saved time of every finished session plus the running one (when not paused), in
    // whole seconds.
    int64_t GetAccumulativeSessionTimeSeconds() const;
    int64_t GetSessionGameplayTime() const { return m_currentSessionGameplayTime; }
    int64_t GetSessionAdWatchedTime() const { return m_currentSessionAdWatchedTime; }
    int64_t GetInstallTime() const;

private:
    int64_t Now() const;
    std::string GameSessionId() const;
    // Ends the stretch of play that began at the last resume (or ad end).
    void CloseGameplayStretch(int64_t now);
    void RestartSessionTotals();
    void AddToInt(std::string_view key, int32_t amount);

    Def m_def;
    SaveData::SaveDataManager* m_saveDataManager = nullptr;
    int32_t m_gamesPlayedThisBoot = 0;
    std::string m_currentSessionID;
    int64_t m_sessionStartTime = 0;
    int64_t m_adStartedTime = 0;
    int64_t m_adFinishedTime = 0;
    int64_t m_gameplayResumeTimeStamp = 0;
    int64_t m_currentSessionAdWatchedTime = 0;
    int64_t m_currentSessionGameplayTime = 0;
    bool m_paused = false;
    bool m_adStarted = false;
};

} // namespace MWCore::Stats
