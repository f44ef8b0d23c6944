/*
 * Checks the pure helpers that derive a country and a device type with tables of inputs, then runs
 * one real query on the host. The query test expects a desktop system with no display, so its
 * screen values are zero.
 */
#include "platform/app/DeviceInfo.h"

#include <gtest/gtest.h>

#include <cctype>

using Engine::DeviceInfo;

namespace
{

TEST(DeviceInfoTest, TheCountryComesFromTheLocaleName)
{
    // The country is two letters after '_' or '-', given in upper case, with any encoding or
    // modifier cut off: "pt-br" gives "BR", while "en_1X" gives nothing because '1' is no letter.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "US"}, {"de_DE@euro", "DE"}, {"pt-br", "BR"},   {"fr_CA", "CA"}, {"C", ""},
        {"POSIX", ""},         {"en", ""},           {"en_.UTF-8", ""}, {"en_1X", ""},
    };
    for (const auto& [locale, country] : cases)
        EXPECT_EQ(DeviceInfo::CountryOfLocale(locale), country) << locale;
}

// Desktop systems are desktops whatever the display; phones and tablets part at 7 inches.
TEST(DeviceInfoTest, TheDeviceTypeFollowsThePlatformAndTheDiagonal)
{
    struct Case
    {
        const char* platform;
        float inches;
        const char* type;
    };
    // Exactly 7.0 inches already counts as a tablet, and an unknown size of 0 falls to the phone
    // side.
    const Case cases[] = {
        {"linux", 0.0f, "DESKTOP"},  {"windows", 27.0f, "DESKTOP"}, {"mac os x", 13.3f, "DESKTOP"},
        {"android", 6.1f, "MOBILE"}, {"android", 7.0f, "TABLET"},   {"ios", 10.9f, "TABLET"},
        {"ios", 0.0f, "MOBILE"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceInfo::DeviceTypeFor(c.platform, c.inches), c.type) << c.platform << " " << c.inches;
}

// Without a video subsystem the display reads as zeros; the rest comes from the system.
TEST(DeviceInfoTest, AQueryWithoutADisplayReportsTheSystemOnly)
{
    const DeviceInfo info = DeviceInfo::Query();
    EXPECT_FALSE(info.platform.empty());
    // The cast matters because std::isupper is undefined for negative char values.
    for (char c : info.platform)
        EXPECT_FALSE(std::isupper(static_cast<unsigned char>(c))) << info.platform;
    EXPECT_FALSE(info.os.empty());
    EXPECT_EQ(info.model, "desktop");
    EXPECT_EQ(info.deviceType, "DESKTOP");
    EXPECT_GT(info.cpuCount, 0);
    EXPECT_GT(info.systemMemoryMB, 0);
    EXPECT_EQ(info.systemMemoryMB, DeviceInfo::SystemMemoryMB());
    EXPECT_EQ(info.screenWidth, 0);
    EXPECT_EQ(info.screenHeight, 0);
    EXPECT_EQ(info.screenDpi, 0.0f);
}

} // namespace
