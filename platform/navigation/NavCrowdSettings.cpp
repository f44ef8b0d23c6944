/*
 * Binds the crowd's tuning values to named fields and screens a copy of them. Values are judged
 * one by one, so a bad entry loses only its own authored value, and errors use the names bound in
 * Reflect.
 */
#include "platform/navigation/NavCrowdSettings.h"

#include "platform/core/Log.h"
#include "platform/scene/Fields.h"

#include <cmath>
#include <string>

namespace Engine
{

namespace
{
void RequireNonNegative(const char* field, float& value, float fallback)
{
    // The finite test matters for positive infinity, which would pass the comparison alone.
    if (std::isfinite(value) && value >= 0.0f)
        return;
    Log::Error(std::string("Navigation crowd settings: ") + field + " must be 0 or more (was " +
               std::to_string(value) + "); using " + std::to_string(fallback));
    value = fallback;
}
} // namespace

void NavCrowdSettings::Reflect(Fields& fields)
{
    fields.Field("m_replanDistance", replanDistance);
    fields.Field("m_slideDistance", slideDistance);
    fields.Field("m_stuckTime", stuckTime);
    fields.Field("m_stuckDistance", stuckDistance);
    fields.Field("m_initialCapacity", initialCapacity);
}

NavCrowdSettings NavCrowdSettings::Validated() const
{
    // Fallbacks come from the header's initialisers, so changing a default there changes it here
    // too.
    const NavCrowdSettings defaults;
    NavCrowdSettings s = *this;
    RequireNonNegative("m_replanDistance", s.replanDistance, defaults.replanDistance);
    RequireNonNegative("m_slideDistance", s.slideDistance, defaults.slideDistance);
    RequireNonNegative("m_stuckDistance", s.stuckDistance, defaults.stuckDistance);
    // Zero is refused here, unlike for the distances: agents judge progress over windows of this
    // length, and an empty window would end on every step.
    if (!std::isfinite(s.stuckTime) || s.stuckTime <= 0.0f)
    {
        Log::Error("Navigation crowd settings: m_stuckTime must be above 0 (was " +
                   std::to_string(s.stuckTime) + "); using " + std::to_string(defaults.stuckTime));
        s.stuckTime = defaults.stuckTime;
    }
    if (s.initialCapacity < 1)
    {
        Log::Error("Navigation crowd settings: m_initialCapacity must be 1 or more (was " +
                   std::to_string(s.initialCapacity) + "); using " +
                   std::to_string(defaults.initialCapacity));
        s.initialCapacity = defaults.initialCapacity;
    }
    return s;
}

} // namespace Engine
