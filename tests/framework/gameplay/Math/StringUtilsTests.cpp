// Constant-case conversion of names.

#include "framework/gameplay/Math/StringUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace
{
using MWGameplay::StringUtils;

TEST(StringUtilsTest, ConvertsNamesToConstantCase)
{
    const std::pair<const char*, const char*> cases[] = {
        {"playerHealth", "PLAYER_HEALTH"},
        {"Game Manager", "GAME_MANAGER"},
        {"URLRequest", "URLREQUEST"},
        {"maxHPValue", "MAX_HPVALUE"},       // one break per lower-case run
        {"aBcD", "A_BC_D"},                  // the flag clears at each break and is set again
        {"Already_Const", "ALREADY__CONST"}, // an underscore is kept and does not stop a break
        {"  tab\tbed \n name ", "TABBEDNAME"},
        {"", ""},
        {"X", "X"},
        {"\xC3\xA9tat\xC3\x89t\xC3\xA9", "\xC3\xA9TAT\xC3\x89T\xC3\xA9"}, // only ASCII letters change
        {"istanbul", "ISTANBUL"}, // the same in every locale: no dotted capital I
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(StringUtils::ConvertToConstCase(input), expected) << '"' << input << '"';
}

} // namespace
