#pragma once
// One upgrade, authored as a settings asset (Resources/Upgrades/<Name>.asset.json, type
// "UpgradeData"): its display name, its cost and value curves with their text formats, its level
// cap, an optional decay of the value, and the hint and reward settings the upgrade buttons read.
//
// Costs are worked out in 32-bit floats as the curves say, then truncated toward zero and kept
// within [0, UNAFFORDABLE_COST]: a curve that runs past the 64-bit range, or gives no finite
// number at all, costs UNAFFORDABLE_COST, which no purchase accepts. A negative level counts as 0.

#include "framework/gameplay/Upgrades/UpgradeCost.h"
#include "framework/gameplay/Upgrades/UpgradeDecayData.h"
#include "framework/gameplay/Upgrades/UpgradeLevelCap.h"
#include "framework/gameplay/Upgrades/UpgradeValue.h"
#include "platform/assets/SettingsAsset.h"
#include "platform/scene/Fields.h"

#include <cstdint>
#include <limits>
#include <string>

namespace MWGameplay
{

class UpgradeData : public Engine::SettingsAsset
{
public:
    static constexpr int64_t UNAFFORDABLE_COST = std::numeric_limits<int64_t>::max();

    UpgradeData() = default;

    void Reflect(Engine::Fields& fields) override;

    std::string GetName(bool localised) const;
    const UpgradeLevelCap& GetLevelCap() const { return m_levelCap; }
    int64_t GetCost(int32_t level, float multiplier) const;
    float GetValue(int32_t level, bool capped) const;
    std::string GetFormattedCost(int32_t level, bool localised, float multiplier) const;
    // Formats the uncapped value.
    std::string GetFormattedValue(int32_t level, bool localised) const;
    bool IsAtLevelCap(int32_t level) const;
    int32_t GetMaxLevel() const { return m_levelCap.maxLevel; }

    int32_t GetGamesPlayedThisBootForVideoReward() const
    {
        return m_cost.gamesPlayedThisBootBeforeAdsOffered;
    }
    int32_t GetAttemptsWhilstAvailableBeforeUpgradeHint() const
    {
        return m_cost.attemptsWhilstAvailableBeforeUpgradeHint;
    }
    int32_t GetFreeUpgradeAfterUpgradingChance() const { return m_cost.freeUpgradeAfterUpgradingChance; }
    bool GetForceUpgradeOnHint() const { return m_cost.forceUpgradeOnHint; }
    bool GetFreeUpgradeAfterUpgrading() const { return m_freeUpgradeAfterUpgrading; }
    int32_t GetOrder() const { return m_order; }
    float GetDecayMin() const { return m_decayData.minValue; }
    float GetDecayMax() const { return m_decayData.maxValue; }
    float GetDecayValue() const { return m_decayData.decay; }
    // Decay data present and enabled.
    bool CanDecay() const { return m_decayData.enabled; }

    void SetUpgradeCostObject(const UpgradeCost& cost) { m_cost = cost; }
    void SetUpgradeLevelCapObject(const UpgradeLevelCap& levelCap) { m_levelCap = levelCap; }
    // Null removes the decay.
    void SetDecaySettings(const UpgradeDecayData* decayData)
    {
        m_decayData = decayData ? *decayData : UpgradeDecayData();
    }
    void SetUpgradeValueObject(const UpgradeValue& value) { m_value = value; }
    void SetFreeUpgradeAfterUpgrading(bool free) { m_freeUpgradeAfterUpgrading = free; }
    void SetOrder(int32_t order) { m_order = order; }
    void SetName(std::string name) { m_name = std::move(name); }
    void SetCostFormat(std::string format, std::string numberFormat)
    {
        m_costFormat = std::move(format);
        m_costNumberFormat = std::move(numberFormat);
    }
    void SetValueFormat(std::string format, std::string numberFormat)
    {
        m_valueFormat = std::move(format);
        m_valueNumberFormat = std::move(numberFormat);
    }

    const UpgradeCost& Cost() const { return m_cost; }
    const UpgradeValue& Value() const { return m_value; }

private:
    std::string m_costFormat = "${0}";
    std::string m_costNumberFormat = "#,##0";
    std::string m_valueFormat = "{0}s";
    std::string m_valueNumberFormat = "#,##0";
    std::string m_name = "override me";
    UpgradeCost m_cost;
    UpgradeValue m_value;
    UpgradeLevelCap m_levelCap;
    UpgradeDecayData m_decayData;
    bool m_freeUpgradeAfterUpgrading = false;
    // Position of the upgrade's button among its siblings; negative leaves it as placed.
    int32_t m_order = -1;
};

} // namespace MWGameplay
