#include "framework/gameplay/Math/StringUtils.h"

namespace MWGameplay
{

namespace
{
constexpr bool IsUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}
constexpr bool IsLower(char c)
{
    return c >= 'a' && c <= 'z';
}
constexpr bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
} // namespace

std::string StringUtils::ConvertToConstCase(std::string_view input)
{
    std::string result;
    result.reserve(input.size() + input.size() / 2);
    // Set by a lower-case letter and cleared only by an inserted separator, so that the break
    // in "Game Manager" still counts across the space (which is dropped below).
    bool lowerSeen = false;
    for (size_t i = 0; i < input.size(); ++i)
    {
        const char c = input[i];
        if (i > 0 && IsUpper(c) && lowerSeen)
        {
            result.push_back('_');
            lowerSeen = false;
        }
        if (IsLower(c))
            lowerSeen = true;
        if (IsWhiteSpace(c))
            continue;
        result.push_back(IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c);
    }
    return result;
}

} // namespace MWGameplay
