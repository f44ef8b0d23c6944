#pragma once
// "app_session": a session of play started (resume) or ended (pause). "app_action_context" is
// the state's name; the manager adds the push-notification count to STARTED and the session's
// play and advertisement times to ENDED.

#include "framework/core/Analytics/ClosedSchema.h"

#include <cstdint>
#include <string_view>

namespace MWAnalytics::Analytics
{

class SessionSchema : public ClosedSchema
{
public:
    static constexpr std::string_view EVENT_NAME = "app_session";

    enum class State : int32_t
    {
        STARTED = 0,
        ENDED = 1,
    };

    static std::string_view StateName(State state) { return state == State::STARTED ? "STARTED" : "ENDED"; }

    explicit SessionSchema(State state);

    // STARTED: the saved push-notification count ("app_action_value").
    void SetPushNotificationCount(int32_t count) { SetParameter<AppActionValueCount>(count); }
    // ENDED: the session's gameplay and advertisement times in milliseconds.
    void SetSessionTimes(int64_t playTimeMs, int64_t adTimeMs);

    State GetState() const { return m_state; }

private:
    struct AppActionValueCount : ParameterKind<int32_t>
    {
        static constexpr std::string_view KEY = AppActionValue::KEY;
    };

    State m_state;
};

} // namespace MWAnalytics::Analytics
