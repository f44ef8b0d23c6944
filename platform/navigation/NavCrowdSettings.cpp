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
    if (std::isfinite(value) && value >= 0.0f)
        return;
    Log::Error(std::string("Navigation crowd settings: ") + field + " must be 0 or more (was " +
               std::to_string(value) + "); using " + std::to_string(fallback));
    value = fallback;
}
} // namespace

void NavCrowdSettings::Reflect(Fields& fields)
{
    fields.Field("m_replanDistance", m_replanDistance);
    fields.Field("m_slideDistance", m_slideDistance);
    fields.Field("m_stuckTime", m_stuckTime);
    fields.Field("m_stuckDistance", m_stuckDistance);
    fields.Field("m_initialCapacity", m_initialCapacity);
}

NavCrowdSettings NavCrowdSettings::Validated() const
{
    const NavCrowdSettings defaults;
    NavCrowdSettings s = *this;
    RequireNonNegative("m_replanDistance", s.m_replanDistance, defaults.m_replanDistance);
    RequireNonNegative("m_slideDistance", s.m_slideDistance, defaults.m_slideDistance);
    RequireNonNegative("m_stuckDistance", s.m_stuckDistance, defaults.m_stuckDistance);
    if (!std::isfinite(s.m_stuckTime) || s.m_stuckTime <= 0.0f)
    {
        Log::Error("Navigation crowd settings: m_stuckTime must be above 0 (was " +
                   std::to_string(s.m_stuckTime) + "); using " + std::to_string(defaults.m_stuckTime));
        s.m_stuckTime = defaults.m_stuckTime;
    }
    if (s.m_initialCapacity < 1)
    {
        Log::Error("Navigation crowd settings: m_initialCapacity must be 1 or more (was " +
                   std::to_string(s.m_initialCapacity) + "); using " +
                   std::to_string(defaults.m_initialCapacity));
        s.m_initialCapacity = defaults.m_initialCapacity;
    }
    return s;
}

} // namespace Engine
