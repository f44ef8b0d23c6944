#pragma once
// What the platform tells about the device: platform and OS names, processor, memory, display.
// Display values are read only while a video subsystem is up; otherwise they are zero. The
// device type is "DESKTOP" on desktop systems; on phones and tablets it follows the display's
// diagonal: "TABLET" from TABLET_MIN_DIAGONAL_INCHES on, else "MOBILE".

#include <cstdint>
#include <string>

namespace Engine
{

struct DeviceInfo
{
    static constexpr float TABLET_MIN_DIAGONAL_INCHES = 7.0f;

    std::string platform;      // lower case, as SDL names it: "linux", "windows", "android"
    std::string os;            // the system's name and release: "Linux 6.1.0"
    std::string model;         // "desktop" on desktop systems
    std::string processorType; // the instruction set: "x86_64", "arm64"
    std::string country;       // ISO 3166 code of the user's locale ("US"); "" when unknown
    std::string deviceType;    // "DESKTOP", "TABLET" or "MOBILE"
    int32_t cpuCount = 0;
    int32_t systemMemoryMB = 0;
    int32_t screenWidth = 0;  // pixels
    int32_t screenHeight = 0; // pixels
    float screenDpi = 0.0f;   // diagonal dots per inch
    float screenSizeInches = 0.0f;

    static DeviceInfo Query();

    // The platform's name in lower case.
    static std::string PlatformName();
    // The total system memory in MB (0 when unknown).
    static int32_t SystemMemoryMB();
    // The country part of a locale name ("en_US.UTF-8" -> "US"); "" when it has none.
    static std::string CountryOfLocale(const std::string& locale);
    static std::string DeviceTypeFor(const std::string& platform, float diagonalInches);
    static bool IsDesktopPlatform(const std::string& platform);
};

} // namespace Engine
