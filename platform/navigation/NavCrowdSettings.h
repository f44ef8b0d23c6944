#pragma once
// How the crowd treats move requests and agents that get nowhere. One set for the navigation
// world (NavigationWorld::SetCrowdSettings); authored as a settings asset.

#include <cstdint>

namespace Engine
{

class Fields;

struct NavCrowdSettings
{
    // A destination set again is searched for again only when it moved further than this.
    float replanDistance = 0.25f;
    // A move of the destination up to this far is slid along the surface instead of searched.
    float slideDistance = 2.0f;
    // An agent with a path that moved less than stuckDistance in stuckTime seconds is stuck.
    float stuckTime = 2.0f;
    float stuckDistance = 0.5f;
    // Agents the crowd has room for before it grows (it doubles when full).
    int32_t initialCapacity = 128;

    void Reflect(Fields& fields);
    // A copy with bad values replaced by the defaults (an error naming the field for each).
    NavCrowdSettings Validated() const;
};

} // namespace Engine
