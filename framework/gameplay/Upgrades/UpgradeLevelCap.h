#pragma once
// The level cap of an upgrade. With `cappedInternal` the level keeps rising past `maxLevel` but
// the value stops growing there, and the upgrade never shows as maxed.

#include "platform/scene/Fields.h"

#include <cstdint>

namespace MWGameplay
{

struct UpgradeLevelCap
{
    bool isCapped = false;
    bool cappedInternal = false;
    int32_t maxLevel = 0;

    void Reflect(Engine::Fields& fields)
    {
        fields.Field("isCapped", isCapped);
        fields.Field("cappedInternal", cappedInternal);
        fields.Field("maxLevel", maxLevel);
    }
};

} // namespace MWGameplay
