#pragma once
// The cost curve of an upgrade and the hint and reward settings that go with it (a plain record
// inside UpgradeData). The curve is exponential (initial x increase^level), else quadratic
// (initial + increase x level^2), else linear (initial + increase x level, with the increase
// rounded to a whole number, halves to even); explicit entries per level replace the curve.

#include "platform/scene/Fields.h"

#include <cstdint>
#include <vector>

namespace MWGameplay
{

struct UpgradeCost
{
    bool exponential = false;
    bool quadratic = false;
    int64_t initialValue = 0;
    float increaseValue = 0.0f;
    int32_t gamesPlayedThisBootBeforeAdsOffered = 0;
    // Affordable appearances before the hint arrow shows; -1 turns this rule off.
    int32_t attemptsWhilstAvailableBeforeUpgradeHint = 0;
    // Percent, 0 to 100.
    int32_t freeUpgradeAfterUpgradingChance = 0;
    bool forceUpgradeOnHint = false;
    // Cost per level; empty uses the curve.
    std::vector<float> manualEntry;

    void Reflect(Engine::Fields& fields)
    {
        fields.Field("exponential", exponential);
        fields.Field("quadratic", quadratic);
        fields.Field("initialValue", initialValue);
        fields.Field("increaseValue", increaseValue);
        fields.Field("gamesPlayedThisBootBeforeAdsOffered", gamesPlayedThisBootBeforeAdsOffered);
        fields.Field("attemptsWhilstAvailableBeforeUpgradeHint", attemptsWhilstAvailableBeforeUpgradeHint);
        fields.Field("freeUpgradeAfterUpgradingChance", freeUpgradeAfterUpgradingChance);
        fields.Field("forceUpgradeOnHint", forceUpgradeOnHint);
        fields.Field("manualEntry", manualEntry);
    }
};

} // namespace MWGameplay
