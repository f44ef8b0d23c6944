/*
 * Makes a random UUID as upper-case text and checks text for that form. Generate draws 16 bytes,
 * fixes the version and variant bits, then writes hex with dashes.
 */
#include "framework/core/Analytics/InstallId.h"

#include <array>
#include <cstdint>
#include <random>

namespace MWAnalytics::Analytics
{

std::string InstallId::Generate()
{
    // The operating system's entropy, not the game's seedable generator: two installs must not
    // share an ID because they share a seed.
    std::random_device source;
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); i += 4)
    {
        // Each word fills four bytes, lowest first: 0x04030201 gives 01, 02, 03, 04.
        const uint32_t word = source();
        for (size_t j = 0; j < 4; ++j)
            bytes[i + j] = static_cast<uint8_t>(word >> (8 * j));
    }
    // Only the high digit changes: 0xAB becomes 0x4B.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant

    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string id;
    id.reserve(36);
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        // Dashes before these bytes land at text positions 8, 13, 18 and 23, which IsWellFormed
        // expects.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            id += '-';
        id += HEX[bytes[i] >> 4];
        id += HEX[bytes[i] & 0x0F];
    }
    return id;
}

bool InstallId::IsWellFormed(std::string_view id)
{
    if (id.size() != 36)
        return false;
    for (size_t i = 0; i < id.size(); ++i)
    {
        const char c = id[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    }
    // Position 14 is the high digit of byte 6, the version.
    return id[14] == '4';
}

} // namespace MWAnalytics::Analytics
