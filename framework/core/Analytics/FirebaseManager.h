#pragma once
// The analytics SDK wrapper's names and state. No such SDK is linked into this system: the
// operations do nothing and the state keeps its start values.

#include <exception>
#include <string>
#include <string_view>

namespace MWCore::Firebase
{

class FirebaseManager
{
public:
    static constexpr std::string_view CURRENT_AD_TYPE = "current_ad_type";
    static constexpr std::string_view TIME_SINCE_STARTUP = "time_since_start_up";
    static constexpr std::string_view APP_IN_BACKGROUND = "app_in_background";
    static constexpr std::string_view WATERFALL_STATUS = "waterfall_status";
    static constexpr std::string_view APP_SESSION_ID = "app_session_id";
    static constexpr std::string_view GAME_SESSION_ID = "game_session_id";
    static constexpr std::string_view DEVICE_ID = "device_id";
    static constexpr std::string_view LEVEL = "level";
    static constexpr std::string_view STAGE = "stage";

    FirebaseManager() = delete;

    static void Init(const std::string& playerId);
    static void LogMessage(const std::string& message);
    static void LogException(const std::exception& exception);
    static void OnApplicationPause(bool paused);

    static const std::string& CurrentAdType() { return s_currentAdType; }
    static bool IsApplicationPaused() { return s_isApplicationPaused; }
    static bool IsInitialised() { return s_isInitialised; }

private:
    static inline std::string s_currentAdType = "None";
    static inline bool s_isApplicationPaused = false;
    static inline bool s_isInitialised = false;
};

} // namespace MWCore::Firebase
