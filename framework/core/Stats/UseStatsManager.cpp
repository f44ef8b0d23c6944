/*
 * Keeps saved counters and session time in the store, and the play and advertisement time of the
 * current analytics session in memory. Initialise comes first, because it supplies the store and
 * opens the first stretch of play. A pause or the start of an ad closes a stretch; a resume or the
 * ad's completion opens the next. Closing a stretch also notes the analytics session id, and
 * OnApplicationPauseCompleted and HandleAdCompletedEvent compare it with the current one to decide
 * whether the in-memory totals restart.
 */
#include "framework/core/Stats/UseStatsManager.h"

#include "framework/core/Events/CoreEvents.h"
#include "framework/core/SaveData/Buckets/BucketUseStats.h"
#include "framework/core/SaveData/SaveDataManager.h"
#include "platform/core/Mathf.h"

#include <chrono>
#include <limits>
#include <utility>

namespace MWCore::Stats
{
namespace
{
using Keys = SaveData::BucketUseStats;

} // namespace

UseStatsManager::UseStatsManager(Def def) : m_def(std::move(def))
{
    m_sessionStartTime = Now();
}

int64_t UseStatsManager::Now() const
{
    if (m_def.nowMs)
        return m_def.nowMs();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string UseStatsManager::GameSessionId() const
{
    return m_def.gameSessionId ? m_def.gameSessionId() : std::string();
}

// Counters stop at the ends of their range rather than wrap.
void UseStatsManager::AddToInt(std::string_view key, int32_t amount)
{
    // Does nothing without a store, so callers need no check of their own.
    if (m_saveDataManager)
        m_saveDataManager->SetInt(
            key, {}, Engine::Mathf::SaturatingAdd(m_saveDataManager->GetInt(key, {}, 0), amount));
}

void UseStatsManager::Initialise(SaveData::SaveDataManager* saveDataManager)
{
    m_saveDataManager = saveDataManager;
    const int64_t now = Now();
    if (m_saveDataManager)
    {
        SaveData::SaveDataManager& store = *m_saveDataManager;
        // A saved time of 0 means none yet; later boots therefore keep the first one.
        if (store.GetLong(Keys::STATS_INSTALL_TIME, {}, 0) == 0)
            store.SetLong(Keys::STATS_INSTALL_TIME, {}, now);
        AddToInt(Keys::STATS_BOOT_COUNT, 1);
        AddToInt(Keys::STATS_BOOT_COUNT_THIS_VERSION, 1);
        const std::string& version = m_def.appVersion;
        // The current version is overwritten on every change, the original one below only while
        // empty: after an update from 1.0 to 1.1 they read 1.1 and 1.0.
        if (store.GetString(Keys::CURRENT_INSTALL_VERSION, {}, "").value_or("") != version)
        {
            store.SetInt(Keys::STATS_SESSION_COUNT_THIS_VERSION, {}, 0);
            store.SetInt(Keys::STATS_BOOT_COUNT_THIS_VERSION, {}, 0);
            store.SetString(Keys::CURRENT_INSTALL_VERSION, {}, version);
        }
        if (store.GetString(Keys::ORIGINAL_INSTALL_VERSION, {}, "").value_or("").empty())
            store.SetString(Keys::ORIGINAL_INSTALL_VERSION, {}, version);
    }
    // Needed without a store too: gameplay time lives in memory and would otherwise be measured
    // from 0, that is, from 1970.
    m_gameplayResumeTimeStamp = now;
}

void UseStatsManager::CloseGameplayStretch(int64_t now)
{
    m_currentSessionID = GameSessionId();
    // Resumed at 10,000, ad from 25,000 to 55,000, pause at 60,000, all in one analytics session:
    // 15,000 + 5,000 = 20,000 ms of play and 30,000 ms of ads.
    m_currentSessionGameplayTime += now - m_gameplayResumeTimeStamp;
}

void UseStatsManager::RestartSessionTotals()
{
    // m_currentSessionID keeps the old id. If the session is renewed during an ad,
    // HandleAdCompletedEvent still sees a difference and restarts the totals again, instead of
    // adding the time since this zeroed start.
    m_adStartedTime = 0;
    m_currentSessionAdWatchedTime = 0;
    m_currentSessionGameplayTime = 0;
}

void UseStatsManager::OnApplicationPause(bool pause)
{
    const int64_t now = Now();
    if (pause)
    {
        if (m_saveDataManager)
        {
            m_saveDataManager->SetLong(Keys::STATS_SESSION_FINISHED_TIME_STAMP, {}, now);
            int64_t accumulated = m_saveDataManager->GetLong(Keys::ACCUMULATIVE_SESSION_TIME, {}, 0);
            // A second pause in a row adds nothing, because the first already saved this session's
            // time.
            if (!m_paused)
                accumulated += now - m_sessionStartTime;
            m_saveDataManager->SetLong(Keys::ACCUMULATIVE_SESSION_TIME, {}, accumulated);
        }
        // During an ad the stretch is already closed; closing it again would count ad time as
        // play.
        if (!m_adStarted)
            CloseGameplayStretch(now);
        m_paused = true;
        return;
    }
    AddToInt(Keys::STATS_SESSION_COUNT, 1);
    AddToInt(Keys::STATS_SESSION_COUNT_THIS_VERSION, 1);
    m_sessionStartTime = now;
    // While an ad is running, its completion opens the next stretch instead.
    if (!m_adStarted)
        m_gameplayResumeTimeStamp = now;
    m_paused = false;
}

void UseStatsManager::OnApplicationPauseCompleted(bool pause)
{
    if (!pause && GameSessionId() != m_currentSessionID)
        RestartSessionTotals();
}

void UseStatsManager::RecordANewPlay()
{
    m_gamesPlayedThisBoot = Engine::Mathf::SaturatingAdd(m_gamesPlayedThisBoot, 1);
    AddToInt(Keys::TOTAL_NUMBER_OF_PLAYS, 1);
    // Read back after the increment, so the event carries the new total; without a store it
    // carries 0.
    const int32_t total =
        m_saveDataManager ? m_saveDataManager->GetInt(Keys::TOTAL_NUMBER_OF_PLAYS, {}, 0) : 0;
    Events::CoreEvents::SendNewPlayRecordedEvent(total);
}

void UseStatsManager::HandleAdStartedEvent()
{
    const int64_t now = Now();
    m_adStarted = true;
    CloseGameplayStretch(now);
    m_adStartedTime = now;
}

void UseStatsManager::HandleAdCompletedEvent()
{
    const int64_t now = Now();
    if (GameSessionId() != m_currentSessionID)
        RestartSessionTotals();
    else
        m_currentSessionAdWatchedTime += now - m_adStartedTime;
    m_adFinishedTime = now;
    m_gameplayResumeTimeStamp = now;
    m_adStarted = false;
}

int32_t UseStatsManager::GetNumberOfBoots() const
{
    return m_saveDataManager ? m_saveDataManager->GetInt(Keys::STATS_BOOT_COUNT, {}, 0) : 0;
}

int32_t UseStatsManager::GetNumberOfSessions() const
{
    return m_saveDataManager ? m_saveDataManager->GetInt(Keys::STATS_SESSION_COUNT, {}, 0) : 0;
}

int32_t UseStatsManager::GetInterstitialsWatched() const
{
    return m_saveDataManager ? m_saveDataManager->GetInt(Keys::INTERSTITIALS_WATCHED, {}, 0) : 0;
}

int64_t UseStatsManager::GetInstallTime() const
{
    return m_saveDataManager ? m_saveDataManager->GetLong(Keys::STATS_INSTALL_TIME, {}, 0) : 0;
}

int64_t UseStatsManager::GetAccumulativeSessionTimeSeconds() const
{
    int64_t total =
        m_saveDataManager ? m_saveDataManager->GetLong(Keys::ACCUMULATIVE_SESSION_TIME, {}, 0) : 0;
    if (!m_paused)
        total += Now() - m_sessionStartTime;
    // Divided only after adding, so part seconds are not lost twice: 90,500 saved + 1,700 running
    // = 92,200 ms gives 92, not 90 + 1.
    return total / 1000;
}

} // namespace MWCore::Stats
