#pragma once
// "player_install": sent once per install, when the analytics manager first starts on it.
// "game_device_platform" is the platform the game runs on ("linux", "windows", ...).

#include "framework/core/Analytics/ClosedSchema.h"

#include <string>
#include <string_view>

namespace MWAnalytics::Analytics
{

class PlayerInstallSchema : public ClosedSchema
{
public:
    static constexpr std::string_view EVENT_NAME = "player_install";

    explicit PlayerInstallSchema(std::string platform);
};

} // namespace MWAnalytics::Analytics
