/*
 * Makes a record whose one parameter set here is the platform, moved in under the shared platform
 * key.
 */
#include "framework/core/Analytics/PlayerInstallSchema.h"

#include <utility>

namespace MWAnalytics::Analytics
{

PlayerInstallSchema::PlayerInstallSchema(std::string platform) : ClosedSchema(std::string(EVENT_NAME))
{
    SetParameter<GameDevicePlatform>(std::move(platform));
}

} // namespace MWAnalytics::Analytics
