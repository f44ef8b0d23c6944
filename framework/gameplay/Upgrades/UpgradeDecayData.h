#pragma once
// The decay of an upgrade's value: each decay step adds `decay` to the saved accumulated decay,
// and the value the manager reports is kept within [minValue, maxValue].

#include "platform/scene/Fields.h"

namespace MWGameplay
{

struct UpgradeDecayData
{
    float minValue = 0.0f;
    float maxValue = 0.0f;
    bool enabled = false;
    float decay = 0.0f;

    void Reflect(Engine::Fields& fields)
    {
        fields.Field("minValue", minValue);
        fields.Field("maxValue", maxValue);
        fields.Field("enabled", enabled);
        fields.Field("decay", decay);
    }
};

} // namespace MWGameplay
