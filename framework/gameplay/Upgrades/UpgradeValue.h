#pragma once
// The value curve of an upgrade: what the game reads (seconds, soldiers, coins per minute).
// Exponential, quadratic or linear like the cost, or explicit entries per level; `decay` is taken
// off per level, and a positive `maxValue` bounds the result.

#include "platform/scene/Fields.h"

#include <vector>

namespace MWGameplay
{

struct UpgradeValue
{
    bool exponential = false;
    bool quadratic = false;
    float initialValue = 0.0f;
    float increaseValue = 0.0f;
    // Upper bound when > 0; 0 or negative means none.
    float maxValue = 0.0f;
    // Subtracted once per level.
    float decay = 0.0f;
    // Value per level; empty uses the curve.
    std::vector<float> manualEntry;

    void Reflect(Engine::Fields& fields)
    {
        fields.Field("exponential", exponential);
        fields.Field("quadratic", quadratic);
        fields.Field("initialValue", initialValue);
        fields.Field("increaseValue", increaseValue);
        fields.Field("maxValue", maxValue);
        fields.Field("decay", decay);
        fields.Field("manualEntry", manualEntry);
    }
};

} // namespace MWGameplay
