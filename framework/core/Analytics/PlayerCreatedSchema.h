/*
 * Declares a closed record that one constructor call fills completely; there are no setters here
 * to call afterwards. The constants are the key texts that the constructor pairs with the device
 * fields, the joined segments and the attribution ID. The platform has no constant here, since its
 * key comes from the GameDevicePlatform kind.
 */
#pragma once
// "player_created": sent on the first boot, with the device details, the player's segment IDs
// (joined with ",") and the attribution service's device ID.

#include "framework/core/Analytics/ClosedSchema.h"
#include "platform/app/DeviceInfo.h"

#include <string>
#include <string_view>
#include <vector>

namespace MWAnalytics::Analytics
{

class PlayerCreatedSchema : public ClosedSchema
{
public:
    static constexpr std::string_view EVENT_NAME = "player_created";

    // Views of string literals, so a key stays valid for the whole program.
    static constexpr std::string_view COUNTRY_KEY = "game_device_country";
    static constexpr std::string_view MODEL_KEY = "game_device_model";
    static constexpr std::string_view OS_KEY = "game_device_os";
    static constexpr std::string_view PROCESSOR_TYPE_KEY = "game_device_processor_type";
    static constexpr std::string_view SCREEN_DPI_KEY = "game_device_screen_dpi";
    static constexpr std::string_view SCREEN_HEIGHT_KEY = "game_device_screen_height";
    static constexpr std::string_view SCREEN_WIDTH_KEY = "game_device_screen_width";
    static constexpr std::string_view SCREEN_SIZE_KEY = "game_device_screen_size";
    static constexpr std::string_view SYSTEM_MEMORY_KEY = "game_device_system_memory";
    static constexpr std::string_view TYPE_KEY = "game_device_type";
    static constexpr std::string_view SEGMENT_ID_KEY = "game_segment_id";
    static constexpr std::string_view APPSFLYER_ID_KEY = "game_appsflyer_id";

    // The segment IDs are only read during the call, to build a new text; the attribution ID is
    // taken by value so that it can be moved on.
    PlayerCreatedSchema(const Engine::DeviceInfo& device, const std::vector<std::string>& segmentIds,
                        std::string attributionId);
};

} // namespace MWAnalytics::Analytics
