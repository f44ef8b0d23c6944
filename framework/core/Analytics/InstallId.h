#pragma once
// A random ID for one install of the game: a version-4 UUID in upper-case hex
// ("1F0C9A3E-8B2D-4C71-9E05-3A6B7D8C9F10"). It stands for the device in analytics records, so
// nothing about the device itself can be recovered from it.

#include <string>
#include <string_view>

namespace MWAnalytics::Analytics
{

class InstallId
{
public:
    static std::string Generate();
    // True for text of Generate's form.
    static bool IsWellFormed(std::string_view id);
};

} // namespace MWAnalytics::Analytics
