/*
 * Stores the session state's name as the context when the record is made; the times are added
 * later by a separate call.
 */
#include "framework/core/Analytics/SessionSchema.h"

#include <string>

namespace MWAnalytics::Analytics
{

SessionSchema::SessionSchema(State state) : ClosedSchema(std::string(EVENT_NAME)), m_state(state)
{
    SetParameter<AppActionContext>(std::string(StateName(state)));
}

// Does not look at the state, so the caller must pick the ENDED record.
void SessionSchema::SetSessionTimes(int64_t playTimeMs, int64_t adTimeMs)
{
    SetParameter<AppPlayTime>(playTimeMs);
    SetParameter<AppAdTime>(adTimeMs);
}

} // namespace MWAnalytics::Analytics
