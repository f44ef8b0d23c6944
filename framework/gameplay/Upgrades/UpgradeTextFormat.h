#pragma once
// The texts of upgrades and earnings: numbers written with a custom numeric format such as
// "#,##0" (digit placeholders '0' and '#', ',' between them for groups of three, '.' for the
// decimals; other characters are kept as they stand; halves round away from zero; invariant
// digits), and composite formats such as "${0}" or "Level {0}" ("{0}" is the first argument,
// "{{" and "}}" single braces; a placeholder that is malformed or names a missing argument is
// kept as it stands). There is no localisation table, so a localised text is its key.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace MWGameplay
{

class UpgradeTextFormat
{
public:
    UpgradeTextFormat() = delete;

    static std::string Number(double value, std::string_view numberFormat);
    // Exact for every 64-bit amount, which a double would round.
    static std::string Number(int64_t value, std::string_view numberFormat);
    static std::string Composite(std::string_view format, std::span<const std::string> arguments);
    static std::string Composite(std::string_view format, std::initializer_list<std::string> arguments)
    {
        return Composite(format, std::span<const std::string>(arguments.begin(), arguments.size()));
    }
};

} // namespace MWGameplay
