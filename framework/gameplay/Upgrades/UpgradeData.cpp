#include "framework/gameplay/Upgrades/UpgradeData.h"

#include "framework/gameplay/Upgrades/UpgradeTextFormat.h"

#include <algorithm>
#include <cmath>

namespace MWGameplay
{
namespace
{
// The float power as the curves take it: worked in double and rounded to float once, so that
// costs that land on whole numbers are not one short.
float UpgradeCurvePower(float base, float exponent)
{
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

// Truncation toward zero into [0, UNAFFORDABLE_COST]; what is not a finite number costs the top.
int64_t UpgradeCostFromFloat(float cost)
{
    if (!std::isfinite(cost))
        return UpgradeData::UNAFFORDABLE_COST;
    if (cost <= 0.0f)
        return 0;
    // 2^63 is exact as a float; every float below it converts without overflow.
    if (cost >= 9223372036854775808.0f)
        return UpgradeData::UNAFFORDABLE_COST;
    return static_cast<int64_t>(cost);
}
} // namespace

void UpgradeData::Reflect(Engine::Fields& fields)
{
    SettingsAsset::Reflect(fields);
    fields.Field("m_costFormat", m_costFormat);
    fields.Field("m_costNumberFormat", m_costNumberFormat);
    fields.Field("m_valueFormat", m_valueFormat);
    fields.Field("m_valueNumberFormat", m_valueNumberFormat);
    fields.Field("m_name", m_name);
    fields.Field("m_cost", m_cost);
    fields.Field("m_value", m_value);
    fields.Field("m_levelCap", m_levelCap);
    fields.Field("m_decayData", m_decayData);
    fields.Field("m_freeUpgradeAfterUpgrading", m_freeUpgradeAfterUpgrading);
    fields.Field("m_order", m_order);
}

std::string UpgradeData::GetName(bool) const
{
    return m_name; // no localisation table: the key is the text
}

int64_t UpgradeData::GetCost(int32_t level, float multiplier) const
{
    level = std::max(level, 0);
    float cost = 0.0f;
    if (!m_cost.manualEntry.empty())
        cost =
            m_cost.manualEntry[std::min<size_t>(static_cast<size_t>(level), m_cost.manualEntry.size() - 1)];
    else
    {
        const float initial = static_cast<float>(m_cost.initialValue);
        const float l = static_cast<float>(level);
        const float increase = m_cost.increaseValue;
        if (m_cost.exponential)
            cost = UpgradeCurvePower(increase, l) * initial;
        else if (m_cost.quadratic)
            cost = l * l * increase + initial;
        else
            cost = l * std::nearbyint(increase) + initial; // halves to even in the default rounding
    }
    return UpgradeCostFromFloat(cost * multiplier);
}

float UpgradeData::GetValue(int32_t level, bool capped) const
{
    level = std::max(level, 0);
    if (capped && m_levelCap.isCapped && m_levelCap.cappedInternal)
        level = std::min(level, std::max(m_levelCap.maxLevel, 0));
    float value = 0.0f;
    float l = static_cast<float>(level);
    if (!m_value.manualEntry.empty())
    {
        const size_t k = std::min<size_t>(static_cast<size_t>(level), m_value.manualEntry.size() - 1);
        value = m_value.manualEntry[k];
        l = static_cast<float>(k); // the decay term follows the entry used, not the level
    }
    else if (m_value.exponential)
        value = m_value.initialValue * UpgradeCurvePower(m_value.increaseValue, l);
    else if (m_value.quadratic)
    {
        const int64_t squared = static_cast<int64_t>(level) * level; // the square taken as an integer
        value = m_value.initialValue + m_value.increaseValue * static_cast<float>(squared);
    }
    else
        value = m_value.initialValue + m_value.increaseValue * l;
    value -= m_value.decay * l;
    if (m_value.maxValue > 0.0f && value > m_value.maxValue)
        value = m_value.maxValue;
    return value;
}

std::string UpgradeData::GetFormattedCost(int32_t level, bool, float multiplier) const
{
    return UpgradeTextFormat::Composite(
        m_costFormat, {UpgradeTextFormat::Number(GetCost(level, multiplier), m_costNumberFormat)});
}

std::string UpgradeData::GetFormattedValue(int32_t level, bool) const
{
    return UpgradeTextFormat::Composite(
        m_valueFormat,
        {UpgradeTextFormat::Number(static_cast<double>(GetValue(level, false)), m_valueNumberFormat)});
}

bool UpgradeData::IsAtLevelCap(int32_t level) const
{
    return m_levelCap.isCapped && level >= m_levelCap.maxLevel && !m_levelCap.cappedInternal;
}

} // namespace MWGameplay
