#pragma once
// The built-in name tables that RandomAINameManager deals from.
//
// The general table (455 entries, 385 distinct) runs, in order: 62 English-language names,
// 20 Chinese, 11 Japanese and 10 Korean names, 85 Spanish and Portuguese names, another 20
// Chinese, 11 Japanese and 10 Korean names, and 226 names from the rest of Europe, in which 70
// names come twice and so are dealt twice as often. The restricted table (132 entries, 131
// distinct) holds Latin-script names only, all of them also in the general table. Every name
// is 2 to 9 characters long.
//
// Each region's table holds the general table's entries of that region, in table order.

#include "platform/scene/Fields.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace MWGameplay
{

enum class AINameRegion : int32_t
{
    ANGLOPHONE = 0,
    CHINESE = 1,
    JAPANESE = 2,
    KOREAN = 3,
    HISPANIC_LUSOPHONE = 4,
    EUROPEAN = 5,
    COUNT = 6,
};

class RandomAINameTables
{
public:
    RandomAINameTables() = delete;

    static std::vector<std::string> General();
    static std::vector<std::string> Restricted();
    // Empty for COUNT or a value outside the enumeration.
    static std::vector<std::string> Region(AINameRegion region);
};

} // namespace MWGameplay

template <> struct Engine::EnumNames<MWGameplay::AINameRegion>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {
            {"ANGLOPHONE", 0},         {"CHINESE", 1},  {"JAPANESE", 2}, {"KOREAN", 3},
            {"HISPANIC_LUSOPHONE", 4}, {"EUROPEAN", 5}, {"COUNT", 6},
        };
        return EnumTable{ENTRIES, 7};
    }
};
