/*
 * Builds the whole record in its constructor: the device details go in first, one key each, then
 * the segment IDs as a single text and the attribution ID.
 */
#include "framework/core/Analytics/PlayerCreatedSchema.h"

#include <utility>

namespace MWAnalytics::Analytics
{

PlayerCreatedSchema::PlayerCreatedSchema(const Engine::DeviceInfo& device,
                                         const std::vector<std::string>& segmentIds,
                                         std::string attributionId)
    : ClosedSchema(std::string(EVENT_NAME))
{
    SetValue(COUNTRY_KEY, device.country);
    SetValue(MODEL_KEY, device.model);
    SetValue(OS_KEY, device.os);
    // Set through the typed kind, so the platform shares the key "game_device_platform" with the
    // install record.
    SetParameter<GameDevicePlatform>(device.platform);
    SetValue(PROCESSOR_TYPE_KEY, device.processorType);
    SetValue(SCREEN_DPI_KEY, device.screenDpi);
    SetValue(SCREEN_HEIGHT_KEY, device.screenHeight);
    SetValue(SCREEN_WIDTH_KEY, device.screenWidth);
    SetValue(SCREEN_SIZE_KEY, device.screenSizeInches);
    SetValue(SYSTEM_MEMORY_KEY, device.systemMemoryMB);
    SetValue(TYPE_KEY, device.deviceType);
    // {"a", "b"} gives "a,b" and an empty list gives "", which is still set under its key.
    std::string segments;
    for (const std::string& id : segmentIds)
    {
        if (!segments.empty())
            segments += ',';
        segments += id;
    }
    SetValue(SEGMENT_ID_KEY, std::move(segments));
    SetValue(APPSFLYER_ID_KEY, std::move(attributionId));
}

} // namespace MWAnalytics::Analytics
