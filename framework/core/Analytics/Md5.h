#pragma once
// MD5 (RFC 1321), for the analytics session IDs. Not for anything that needs to be secure.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace MWAnalytics::Analytics
{

class Md5
{
public:
    using Digest = std::array<uint8_t, 16>;

    static Digest Hash(std::string_view data);
    // Two upper-case hex digits per byte, 32 in all.
    static std::string HexUpper(std::string_view data);
};

} // namespace MWAnalytics::Analytics
