#pragma once
// The upgrades of the game, a scene singleton: registers named upgrades with their settings,
// keeps their levels (saved under "upgrade_manager_upgrade" + name), works out costs and values,
// applies purchases (the caller has taken the coins) and reports them, steps the value decay,
// and pays offline earnings: coins per minute of the offline-earnings upgrade for the time the
// game was away, between MIN_TIME_AWAY (exclusive) and MAX_TIME_AWAY seconds, offered in the
// offline-earnings pop-up.
//
// Sound behaviour beyond the plain rules:
// - a name registered twice is refused with an error, and the first registration stays;
// - operations on an unregistered name log an error and give neutral results (level 0, cost
//   UpgradeData::UNAFFORDABLE_COST, value 0, no purchase);
// - the while-away stamp is whole seconds in 64-bit arithmetic. It is kept in the saved int as
//   an unsigned 32-bit count (so it lasts until 2106, and stamps written earlier read the same)
//   and saved to storage at once, so that a kill in the background cannot lose it. It is written
//   at each pause and at quit, except while an offline-earnings pop-up waits to be collected
//   (its earnings are offered again on the next return instead of being lost); an absence that
//   reads negative (the clock was set back) pays nothing;
// - the purchase event's cost and balance, 32-bit parameters, stop at the ends of that range.

#include "framework/core/Utils/MonoSingleton.h"
#include "framework/gameplay/Upgrades/UpgradeData.h"
#include "platform/events/Event.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace MWGameplay
{

class UpgradeManager : public MWCore::Utils::MonoSingleton<UpgradeManager>
{
public:
    static constexpr int32_t MIN_TIME_AWAY = 60;
    static constexpr int32_t MAX_TIME_AWAY = 7200;
    static constexpr int32_t MAX_CHANCE_FREE_UPGRADE = 100;
    static constexpr std::string_view UPGRADES_EVENT = "upgrades";
    static constexpr std::string_view UPGRADE_LEVEL_KEY = "upgrade_manager_upgrade";
    static constexpr std::string_view UPGRADE_DECAY_KEY = "upgrade_decay";
    static constexpr std::string_view WHILE_AWAY_TIME_STAMP_KEY = "while_away_time_stamp";

    // The upgrade's name, after each level-up.
    static inline Engine::Event<const std::string&> UpgradeUpgraded{Engine::EventScope::STATIC};
    static inline Engine::Event<> Configured{Engine::EventScope::STATIC};

    // Seconds since 1970-01-01 UTC; the system clock unless a test sets another.
    using WallClock = std::function<int64_t()>;

    // ---- Registration ----------------------------------------------------------------------
    // False (error logged, nothing changed) for a name already registered or no data.
    bool Register(const std::string& name, UpgradeData* upgradeData, int32_t defaultLevel);
    bool RegisterOfflineEarnings(const std::string& name, UpgradeData* upgradeData, int32_t defaultLevel);
    void Configure();
    // On only while an offline-earnings upgrade is registered.
    void EnableOfflineEarnings(bool enabled);
    void SetLocalised(bool localised) { m_isLocalised = localised; }
    bool IsLocalised() const { return m_isLocalised; }
    bool IsRegistered(std::string_view name) const
    {
        return m_upgradeIndex.find(name) != m_upgradeIndex.end();
    }
    bool IsConfigured() const { return m_initialised; }
    bool HasOfflineEarnings() const { return m_hasOfflineEarnings; }
    const std::string& OfflineEarningsKey() const { return m_offlineEarningsKey; }
    int32_t UpgradeCount() const { return m_nUpgrades; }

    // ---- Queries (a level below 0 means the current level) -----------------------------------
    int32_t GetLevel(std::string_view name) const;
    int64_t GetCost(std::string_view name, int32_t level, float multiplier) const;
    std::string GetCostFormatted(std::string_view name, int32_t level, float multiplier) const;
    // The capped value less the saved decay, kept within the decay bounds when decay is on.
    float GetValue(std::string_view name, int32_t level) const;
    std::string GetValueFormatted(std::string_view name, int32_t level) const;
    std::string GetName(std::string_view name) const;
    int32_t GetOrder(std::string_view name) const;
    bool IsAtLevelCap(std::string_view name) const;
    UpgradeData* GetUpgradeData(std::string_view name) const;
    int32_t GetGamesPlayedThisBootForVideoReward(std::string_view name) const;
    int32_t GetAttemptsWhilstAvailableBeforeUpgradeHint(std::string_view name) const;
    int32_t GetFreeUpgradeAfterUpgradingChance(std::string_view name) const;
    bool GetForceUpdateOnHint(std::string_view name) const;
    bool GetFreeUpgradeAfterUpgrading(std::string_view name) const;

    // ---- Hints -------------------------------------------------------------------------------
    void SetUpgradeHintActive(std::string_view name, bool active);
    // True when every registered upgrade's hint is on, also when none is registered.
    bool AreAllHintsActive() const;

    // ---- Purchase ----------------------------------------------------------------------------
    // Raises the level by one and reports it; false (error logged) for an unregistered name or
    // a level that cannot rise further.
    bool Upgrade(std::string_view name, bool videoReward, std::string_view currencyId, float multiplier);
    const std::string& GetLastUpgradeType() const { return m_lastUpgrade; }
    void LastUpgradePurchasedForVideo(std::string_view type);

    // ---- Decay -------------------------------------------------------------------------------
    void TryDecay(std::string_view name);

    // ---- Offline earnings --------------------------------------------------------------------
    void CheckOfflineEarnings();
    void ResetOfflineTime();
    // Seconds away since the saved stamp: 0 without one or when it lies in the future.
    int64_t SecondsAway() const;
    int64_t Now() const;
    void SetWallClock(WallClock clock) { m_wallClock = std::move(clock); }

    void ResetAll();

protected:
    void Init() override { m_isLocalised = false; }
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;

private:
    friend class MWCore::Utils::MonoSingleton<UpgradeManager>;
    // The singleton base registers an instance it finds through a Register() of no arguments,
    // which the upgrade registration's name would hide; this one hands it back to the base.
    void Register() { MonoSingleton::Awake(); }

    // The index of a registered name; -1 (error logged, naming the caller) when it is not.
    int32_t IndexOf(std::string_view name, const char* caller) const;
    void WriteWhileAwayStamp();
    void SendAthenaEvents(std::string_view name, int64_t cost, bool videoReward, int32_t level,
                          std::string_view currencyId);

    std::map<std::string, int32_t, std::less<>> m_upgradeIndex;
    std::vector<int32_t> m_upgradeLevel;
    std::vector<Engine::Ref<UpgradeData>> m_upgradeData;
    int32_t m_nUpgrades = 0;
    std::vector<bool> m_hintsActive;
    std::string m_offlineEarningsKey;
    bool m_initialised = false;
    float m_minTimeAway = static_cast<float>(MIN_TIME_AWAY);
    float m_maxTimeAway = static_cast<float>(MAX_TIME_AWAY);
    bool m_hasOfflineEarnings = false;
    bool m_isLocalised = true;
    std::string m_lastUpgrade;
    WallClock m_wallClock;
};

} // namespace MWGameplay
