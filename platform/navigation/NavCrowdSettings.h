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
    float m_replanDistance = 0.25f;
    // A move of the destination up to this far is slid along the surface instead of searched.
    float m_slideDistance = 2.0f;
    // An agent with a path that moved less than m_stuckDistance in m_stuckTime seconds is stuck.
    float m_stuckTime = 2.0f;
    float m_stuckDistance = 0.5f;
    // Agents the crowd has room for before it grows (it doubles when full).
    int32_t m_initialCapacity = 128;

    void Reflect(Fields& fields);
    // A copy with bad values replaced by the defaults (an error naming the field for each).
    NavCrowdSettings Validated() const;
};

} // namespace Engine
