/*
 * Each upgrade is one index shared by parallel vectors for level, settings and hint flag, and the
 * name map turns a name into that index. Registration loads the saved level into memory; queries
 * then read memory, while purchases and ResetAll write both memory and the core store. The
 * accumulated decay is held in the store alone and read at each use. Pausing and quitting write a
 * time stamp, and configuring or resuming turns it into time away and may open the earnings
 * pop-up, so the offline-earnings upgrade has to be registered before Configure for that first
 * check.
 */
#include "framework/gameplay/Upgrades/UpgradeManager.h"

#include "framework/core/Analytics/AnalyticsAccess.h"
#include "framework/core/Analytics/GenericEvent.h"
#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Atrium/CoreAccess.h"
#include "framework/core/PopUps/PopUpBase.h"
#include "framework/gameplay/Economy/BaseBank.h"
#include "framework/gameplay/Upgrades/OfflineEarningsPopUp.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>

namespace MWGameplay
{
namespace
{
// Saturates where a bare cast would wrap: 3,000,000,000 becomes 2,147,483,647, not -1,294,967,296.
int32_t ClampUpgradeEventInt(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The saved int holds the stamp as an unsigned 32-bit count of seconds.
constexpr int64_t UPGRADE_STAMP_LIMIT = std::numeric_limits<uint32_t>::max();
// Doubles as the default when nothing is saved. WriteWhileAwayStamp clamps to at least 1, so a
// written stamp cannot be mistaken for a missing one.
constexpr int32_t UPGRADE_NO_STAMP = 0;
} // namespace

int32_t UpgradeManager::IndexOf(std::string_view name, const char* caller) const
{
    // The map's transparent comparator, std::less<>, lets a string_view be looked up without
    // building a std::string.
    auto found = m_upgradeIndex.find(name);
    if (found != m_upgradeIndex.end())
        return found->second;
    Engine::Log::Error(std::string("UpgradeManager.") + caller + ": no upgrade named '" + std::string(name) +
                       "' is registered");
    return -1;
}

bool UpgradeManager::Register(const std::string& name, UpgradeData* upgradeData, int32_t defaultLevel)
{
    if (!upgradeData)
    {
        Engine::Log::Error("UpgradeManager.Register: the upgrade '" + name + "' has no data; refused");
        return false;
    }
    // Asks IsRegistered, not IndexOf, because an unknown name is the normal case here and must not
    // log an error.
    if (IsRegistered(name))
    {
        Engine::Log::Error("UpgradeManager.Register: the upgrade '" + name +
                           "' is already registered; the first registration stays");
        return false;
    }
    const MWCore::CoreAccess* core = MWCore::Atrium::Core();
    const int32_t level = core ? core->GetInt(UPGRADE_LEVEL_KEY, defaultLevel, name) : defaultLevel;
    // The count before the increment is the position the three pushes below fill. All four
    // containers must grow together, or later names would point at another upgrade's level, data
    // or hint.
    m_upgradeIndex.emplace(name, m_nUpgrades);
    // A negative level is raised to 0, since the queries take a negative level argument to mean
    // the current one.
    m_upgradeLevel.push_back(std::max(level, 0));
    m_upgradeData.emplace_back(upgradeData);
    m_hintsActive.push_back(false);
    ++m_nUpgrades;
    return true;
}

bool UpgradeManager::RegisterOfflineEarnings(const std::string& name, UpgradeData* upgradeData,
                                             int32_t defaultLevel)
{
    if (!Register(name, upgradeData, defaultLevel))
        return false;
    // Reached only after a successful registration, so a refused call leaves the previous key in
    // place. A second successful call under another name moves the earnings to that upgrade; the
    // earlier one stays registered as an ordinary upgrade.
    m_offlineEarningsKey = name;
    m_hasOfflineEarnings = true;
    m_minTimeAway = static_cast<float>(MIN_TIME_AWAY);
    m_maxTimeAway = static_cast<float>(MAX_TIME_AWAY);
    return true;
}

// Sets the flag that lets the pause and quit handlers act, then checks the time away, and only
// then tells listeners, so an earnings pop-up is requested before any Configured handler runs.
void UpgradeManager::Configure()
{
    m_initialised = true;
    if (m_hasOfflineEarnings)
        CheckOfflineEarnings();
    Configured.Send();
}

void UpgradeManager::EnableOfflineEarnings(bool enabled)
{
    // Turning the earnings off keeps the key, so a later call with true brings back the same
    // upgrade.
    m_hasOfflineEarnings = enabled && IsRegistered(m_offlineEarningsKey);
}

int32_t UpgradeManager::GetLevel(std::string_view name) const
{
    const int32_t index = IndexOf(name, "GetLevel");
    return index < 0 ? 0 : m_upgradeLevel[static_cast<size_t>(index)];
}

// Searches the map itself instead of through IndexOf, so an unknown name gives null without a log
// entry. The getters built on it turn that null into their own fallback, such as empty text, 0 or
// -1.
UpgradeData* UpgradeManager::GetUpgradeData(std::string_view name) const
{
    auto found = m_upgradeIndex.find(name);
    return found == m_upgradeIndex.end() ? nullptr : m_upgradeData[static_cast<size_t>(found->second)].Get();
}

int64_t UpgradeManager::GetCost(std::string_view name, int32_t level, float multiplier) const
{
    const int32_t index = IndexOf(name, "GetCost");
    // A bad index becomes a null pointer, so the single check below covers both cases and the
    // level vector is read only with a valid index.
    const UpgradeData* data = index < 0 ? nullptr : m_upgradeData[static_cast<size_t>(index)].Get();
    if (!data)
        return UpgradeData::UNAFFORDABLE_COST;
    return data->GetCost(level < 0 ? m_upgradeLevel[static_cast<size_t>(index)] : level, multiplier);
}

std::string UpgradeManager::GetCostFormatted(std::string_view name, int32_t level, float multiplier) const
{
    const UpgradeData* data = GetUpgradeData(name);
    if (!data)
        return {};
    return data->GetFormattedCost(level < 0 ? GetLevel(name) : level, m_isLocalised, multiplier);
}

float UpgradeManager::GetValue(std::string_view name, int32_t level) const
{
    const int32_t index = IndexOf(name, "GetValue");
    const UpgradeData* data = index < 0 ? nullptr : m_upgradeData[static_cast<size_t>(index)].Get();
    if (!data)
        return 0.0f;
    float value = data->GetValue(level < 0 ? m_upgradeLevel[static_cast<size_t>(index)] : level, true);
    if (data->CanDecay())
    {
        const MWCore::CoreAccess* core = MWCore::Atrium::Core();
        // With a capped value of 50 and bounds of 10 to 40, a saved decay of 0 gives 40, while a
        // saved decay of 45 leaves 5, which is raised to 10.
        const float decay = core ? core->GetFloat(UPGRADE_DECAY_KEY, 0.0f, name) : 0.0f;
        // max before min, so that bounds authored the wrong way round still give the minimum.
        value = std::max(std::min(value - decay, data->GetDecayMax()), data->GetDecayMin());
    }
    return value;
}

std::string UpgradeManager::GetValueFormatted(std::string_view name, int32_t level) const
{
    const UpgradeData* data = GetUpgradeData(name);
    if (!data)
        return {};
    return data->GetFormattedValue(level < 0 ? GetLevel(name) : level, m_isLocalised);
}

std::string UpgradeManager::GetName(std::string_view name) const
{
    const UpgradeData* data = GetUpgradeData(name);
    return data ? data->GetName(m_isLocalised) : std::string();
}

int32_t UpgradeManager::GetOrder(std::string_view name) const
{
    const UpgradeData* data = GetUpgradeData(name);
    // The fallback equals the default order in UpgradeData, which leaves the button where it was
    // placed.
    return data ? data->GetOrder() : -1;
}

bool UpgradeManager::IsAtLevelCap(std::string_view name) const
{
    const UpgradeData* data = GetUpgradeData(name);
    return data && data->IsAtLevelCap(GetLevel(name));
}

int32_t UpgradeManager::GetGamesPlayedThisBootForVideoReward(std::string_view name) const
{
    const UpgradeData* data = GetUpgradeData(name);
    return data ? data->GetGamesPlayedThisBootForVideoReward() : 0;
}

int32_t UpgradeManager::GetAttemptsWhilstAvailableBeforeUpgradeHint(std::string_view name) const
{
    const UpgradeData* data = GetUpgradeData(name);
    return data ? data->GetAttemptsWhilstAvailableBeforeUpgradeHint() : -1;
}

int32_t UpgradeManager::GetFreeUpgradeAfterUpgradingChance(std::string_view name) const
{
    const UpgradeData* data = GetUpgradeData(name);
    // Keeps an authored chance within 0 to 100: 150 reads as 100 and -5 as 0.
    return data ? std::clamp(data->GetFreeUpgradeAfterUpgradingChance(), 0, MAX_CHANCE_FREE_UPGRADE) : 0;
}

bool UpgradeManager::GetForceUpdateOnHint(std::string_view name) const
{
    const UpgradeData* data = GetUpgradeData(name);
    return data && data->GetForceUpgradeOnHint();
}

bool UpgradeManager::GetFreeUpgradeAfterUpgrading(std::string_view name) const
{
    const UpgradeData* data = GetUpgradeData(name);
    return data && data->GetFreeUpgradeAfterUpgrading();
}

void UpgradeManager::SetUpgradeHintActive(std::string_view name, bool active)
{
    const int32_t index = IndexOf(name, "SetUpgradeHintActive");
    if (index >= 0)
        m_hintsActive[static_cast<size_t>(index)] = active;
}

bool UpgradeManager::AreAllHintsActive() const
{
    return std::all_of(m_hintsActive.begin(), m_hintsActive.end(), [](bool active) { return active; });
}

// Checks neither the balance nor the upgrade's level cap; a caller that cares must ask
// IsAtLevelCap first.
bool UpgradeManager::Upgrade(std::string_view name, bool videoReward, std::string_view currencyId,
                             float multiplier)
{
    const int32_t index = IndexOf(name, "Upgrade");
    if (index < 0)
        return false;
    const int32_t level = m_upgradeLevel[static_cast<size_t>(index)];
    // Adding one to the largest int32_t would be signed overflow, which is undefined, so the call
    // stops before anything changes.
    if (level == std::numeric_limits<int32_t>::max())
    {
        Engine::Log::Error("UpgradeManager.Upgrade: '" + std::string(name) +
                           "' is at the highest level there is");
        return false;
    }
    // The reported cost belongs to the level being left, while the reported level is the new one:
    // going from 3 to 4 sends the cost at level 3 together with level 4. A video reward sends a
    // cost of 0.
    const int64_t cost = videoReward ? 0 : GetCost(name, level, multiplier);
    // Memory and store change before the event goes out, so a listener calling GetLevel or GetCost
    // already sees the new level.
    m_upgradeLevel[static_cast<size_t>(index)] = level + 1;
    if (MWCore::CoreAccess* core = MWCore::Atrium::Core())
        core->SetInt(UPGRADE_LEVEL_KEY, level + 1, name);
    const std::string upgradeName(name);
    UpgradeUpgraded.Send(upgradeName);
    SendAthenaEvents(name, cost, videoReward, level + 1, currencyId);
    // Set after the event, so GetLastUpgradeType still returns the previous upgrade while
    // UpgradeUpgraded listeners run.
    m_lastUpgrade = upgradeName;
    return true;
}

void UpgradeManager::SendAthenaEvents(std::string_view name, int64_t cost, bool videoReward, int32_t level,
                                      std::string_view currencyId)
{
    MWCore::AnalyticsAccess* analytics = MWCore::Atrium::Analytics();
    if (!analytics)
        return;
    MWAnalytics::Analytics::GenericEvent event{std::string(UPGRADES_EVENT)};
    event.SetStringParam(0, std::string(name));
    event.SetStringParam(1, std::string(name));
    event.SetBoolParam(0, videoReward);
    event.SetIntParam(0, level);
    event.SetIntParam(1, ClampUpgradeEventInt(cost));
    const BaseBank* bank = BaseBank::IfExists();
    // The balance is read at this moment, after the caller's payment and any listener's changes;
    // without a bank 0 is sent.
    event.SetIntParam(2, ClampUpgradeEventInt(bank ? bank->Money(currencyId) : 0));
    const int32_t key = analytics->AddEventWithKey(std::move(event));
    // The event has no duration, so it is closed as soon as it is added. A negative key leaves
    // nothing to close.
    if (key >= 0)
        analytics->CloseEventWithKey<MWAnalytics::Analytics::GenericEvent>(key);
}

void UpgradeManager::LastUpgradePurchasedForVideo(std::string_view type)
{
    // Clears the record only when it names this upgrade, so a video reward for one upgrade does
    // not erase the purchase of another.
    if (m_lastUpgrade == type)
        m_lastUpgrade.clear();
}

void UpgradeManager::TryDecay(std::string_view name)
{
    const int32_t index = IndexOf(name, "TryDecay");
    const UpgradeData* data = index < 0 ? nullptr : m_upgradeData[static_cast<size_t>(index)].Get();
    MWCore::CoreAccess* core = MWCore::Atrium::Core();
    if (!data || !data->CanDecay() || !core)
        return;
    const float value = data->GetValue(m_upgradeLevel[static_cast<size_t>(index)], true);
    const float decay = core->GetFloat(UPGRADE_DECAY_KEY, 0.0f, name);
    // Steps only while the decayed value is above the minimum, so the sum overshoots by less than
    // one step. With value 10, minimum 4 and step 5, the decay goes 0, 5, 10 and stops there;
    // GetValue lifts the remaining 0 back to the minimum.
    if (data->GetDecayMin() < value - decay)
    {
        core->SetFloat(UPGRADE_DECAY_KEY, decay + data->GetDecayValue(), name);
        core->SaveBucketData();
    }
}

int64_t UpgradeManager::Now() const
{
    if (m_wallClock)
        return m_wallClock();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void UpgradeManager::WriteWhileAwayStamp()
{
    MWCore::CoreAccess* core = MWCore::Atrium::Core();
    if (!core)
        return;
    const int64_t now = std::clamp<int64_t>(Now(), 1, UPGRADE_STAMP_LIMIT);
    // Going through uint32_t keeps the bit pattern: 3,000,000,000 is saved as -1,294,967,296, and
    // SecondsAway reverses it.
    core->SetInt(WHILE_AWAY_TIME_STAMP_KEY, static_cast<int32_t>(static_cast<uint32_t>(now)));
    core->SaveBucketData();
}

int64_t UpgradeManager::SecondsAway() const
{
    const MWCore::CoreAccess* core = MWCore::Atrium::Core();
    const int32_t saved = core ? core->GetInt(WHILE_AWAY_TIME_STAMP_KEY, UPGRADE_NO_STAMP) : UPGRADE_NO_STAMP;
    if (saved == UPGRADE_NO_STAMP)
        return 0;
    // Widening the saved int directly would keep its minus sign and turn a late stamp into an
    // enormous absence.
    const int64_t stamp = static_cast<int64_t>(static_cast<uint32_t>(saved));
    return std::max<int64_t>(Now() - stamp, 0);
}

// Restarts the count from now, so time already offered is not counted again. Unlike the pause and
// quit handlers, it writes even while a pop-up is showing.
void UpgradeManager::ResetOfflineTime()
{
    WriteWhileAwayStamp();
}

// Leaves the stamp as it is, so the same absence can be offered again until a new stamp is
// written. Exactly 60 seconds offers nothing, 61 offers 61, and 10,000 is cut to 7200.
void UpgradeManager::CheckOfflineEarnings()
{
    const int64_t away = SecondsAway();
    if (static_cast<double>(away) <= static_cast<double>(m_minTimeAway))
        return;
    const float seconds = std::min(static_cast<float>(away), m_maxTimeAway);
    // A pop-up already waiting keeps the seconds and rate it was configured with.
    if (OfflineEarningsPopUp::IsShowing())
        return;
    OfflineEarningsPopUp* popUp =
        MWCore::UI::PopUpBase::ShowPopup<OfflineEarningsPopUp>(OfflineEarningsPopUp::PREFAB_NAME);
    if (popUp)
        popUp->Configure(seconds, GetValue(m_offlineEarningsKey, -1));
}

void UpgradeManager::OnApplicationPause(bool pause)
{
    // A pause before Configure must not write a stamp, as it would overwrite the one from the last
    // session before that absence has been checked.
    if (!m_hasOfflineEarnings || !m_initialised)
        return;
    if (!pause)
        CheckOfflineEarnings();
    else if (!OfflineEarningsPopUp::IsShowing())
        WriteWhileAwayStamp();
}

void UpgradeManager::OnApplicationQuit()
{
    // A desktop quit is the last chance to note when the player left.
    if (m_hasOfflineEarnings && m_initialised && !OfflineEarningsPopUp::IsShowing())
        WriteWhileAwayStamp();
}

// Puts levels at 0, not at the default given to Register. Hint flags, the accumulated decay and
// the time stamp are left alone, and no UpgradeUpgraded event is sent.
void UpgradeManager::ResetAll()
{
    MWCore::CoreAccess* core = MWCore::Atrium::Core();
    for (const auto& [name, index] : m_upgradeIndex)
    {
        if (core)
            core->SetInt(UPGRADE_LEVEL_KEY, 0, name);
        m_upgradeLevel[static_cast<size_t>(index)] = 0;
    }
}

} // namespace MWGameplay
