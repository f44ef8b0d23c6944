/*
 * Collects a description of the device from SDL, the operating system and the environment. Query
 * fills the record in order, since the model and device type derive from the platform name, and
 * the device type also needs the diagonal that ReadDisplay works out. Values that cannot be found
 * stay empty or zero.
 */
#include "platform/app/DeviceInfo.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#if !defined(_WIN32)
#include <sys/utsname.h>
#endif

namespace Engine
{
namespace
{
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Chosen when compiling, so it names the build's instruction set: a 32-bit x86 build reports "x86"
// on a 64-bit processor too.
std::string ProcessorType()
{
#if defined(__x86_64__) || defined(_M_X64)
    return "x86_64";
#elif defined(__i386__) || defined(_M_IX86)
    return "x86";
#elif defined(__aarch64__) || defined(_M_ARM64)
    return "arm64";
#elif defined(__arm__) || defined(_M_ARM)
    return "arm";
#elif defined(__riscv)
    return "riscv";
#else
    return "unknown";
#endif
}

std::string OsName()
{
#if defined(_WIN32)
    return "Windows";
#else
    utsname name{};
    // If uname fails, SDL's platform name stands in, without a release.
    if (uname(&name) != 0)
        return SDL_GetPlatform();
    return std::string(name.sysname) + " " + name.release;
#endif
}

std::string LocaleCountry()
{
    if (SDL_Locale* locales = SDL_GetPreferredLocales())
    {
        // Only the first, most preferred locale is used. Its country may be null, and the text is
        // copied because the next line frees the list.
        std::string country = locales[0].language && locales[0].country ? locales[0].country : "";
        SDL_free(locales);
        if (!country.empty())
            return country;
    }
    // LC_ALL comes first because it overrides the others. The first variable that is set and not
    // empty decides, even if it names no country: LC_ALL=C gives "" whatever LANG holds.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value)
            return DeviceInfo::CountryOfLocale(value);
    return {};
}

void ReadDisplay(DeviceInfo& info)
{
    // Only with the video subsystem up: initialising it here could open a display connection.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return;
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0)
    {
        info.screenWidth = mode.w;
        info.screenHeight = mode.h;
    }
    float diagonalDpi = 0.0f;
    // A failed or unusable DPI leaves both the density and the size in inches at 0.
    if (SDL_GetDisplayDPI(0, &diagonalDpi, nullptr, nullptr) == 0 && std::isfinite(diagonalDpi) &&
        diagonalDpi > 0.0f)
    {
        info.screenDpi = diagonalDpi;
        const double diagonalPixels = std::hypot(static_cast<double>(info.screenWidth), info.screenHeight);
        // For example, 1920 x 1080 pixels have a diagonal of about 2203, which at 96 dpi is about
        // 22.9 inches.
        info.screenSizeInches = static_cast<float>(diagonalPixels / diagonalDpi);
    }
}
} // namespace

std::string DeviceInfo::PlatformName()
{
    // Lower case matters to IsDesktopPlatform, which compares with "android" and "ios" exactly.
    return Lower(SDL_GetPlatform());
}

int32_t DeviceInfo::SystemMemoryMB()
{
    return std::max(SDL_GetSystemRAM(), 0);
}

std::string DeviceInfo::CountryOfLocale(const std::string& locale)
{
    // language[_COUNTRY][.encoding][@modifier]
    const size_t separator = locale.find_first_of("_-");
    if (separator == std::string::npos)
        return {};
    const size_t end = locale.find_first_of(".@", separator + 1);
    // In "en_US.UTF-8" the separator is at 2 and the end at 5, so two characters from 3 are taken:
    // "US".
    std::string country =
        locale.substr(separator + 1, end == std::string::npos ? std::string::npos : end - separator - 1);
    // Also rejects false matches: in "C.UTF-8" the first separator is the '-' of the encoding,
    // which leaves "8".
    const bool letters =
        !country.empty() &&
        std::all_of(country.begin(), country.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
    if (!letters)
        return {};
    std::transform(country.begin(), country.end(), country.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return country;
}

bool DeviceInfo::IsDesktopPlatform(const std::string& platform)
{
    return platform != "android" && platform != "ios";
}

std::string DeviceInfo::DeviceTypeFor(const std::string& platform, float diagonalInches)
{
    if (IsDesktopPlatform(platform))
        return "DESKTOP";
    // An unknown size is 0, so a phone or tablet without display data counts as "MOBILE".
    return diagonalInches >= TABLET_MIN_DIAGONAL_INCHES ? "TABLET" : "MOBILE";
}

DeviceInfo DeviceInfo::Query()
{
    DeviceInfo info;
    info.platform = PlatformName();
    info.os = OsName();
    info.model = IsDesktopPlatform(info.platform) ? "desktop" : info.platform;
    info.processorType = ProcessorType();
    info.country = LocaleCountry();
    info.cpuCount = std::max(SDL_GetCPUCount(), 0);
    info.systemMemoryMB = SystemMemoryMB();
    // Must come before DeviceTypeFor, which reads `screenSizeInches`.
    ReadDisplay(info);
    info.deviceType = DeviceTypeFor(info.platform, info.screenSizeInches);
    return info;
}

} // namespace Engine
