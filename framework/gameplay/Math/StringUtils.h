#pragma once
// Name conversions for generated identifiers.

#include <string>
#include <string_view>

namespace MWGameplay
{

class StringUtils
{
public:
    // A name in constant case: an underscore before an upper-case letter that follows a
    // lower-case one, then everything upper-cased and white space removed. "playerHealth" gives
    // "PLAYER_HEALTH", "Game Manager" "GAME_MANAGER", "URLRequest" "URLREQUEST". Only ASCII
    // letters change case (the same in every locale); other bytes pass through.
    static std::string ConvertToConstCase(std::string_view input);
};

} // namespace MWGameplay
