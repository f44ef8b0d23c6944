/*
 * Both public component encoders share one byte loop and differ only in how they write a space;
 * the form builder joins pairs made with the plus-sign variant.
 */
#include "platform/net/UrlEncoding.h"

namespace Engine
{
namespace
{
bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

std::string Encode(std::string_view text, bool spaceAsPlus)
{
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    // Three output characters per byte is the worst case, so the appends below never reallocate.
    out.reserve(text.size() * 3);
    for (char ch : text)
    {
        // Unsigned keeps both HEX indices within 0 to 15: byte 0xC3 gives 12 and 3, written %C3.
        auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c))
            out += ch;
        else if (c == ' ' && spaceAsPlus)
            out += '+';
        else
        {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 0x0F];
        }
    }
    return out;
}
} // namespace

std::string UrlEncoding::PercentEncode(std::string_view text)
{
    return Encode(text, false);
}

std::string UrlEncoding::FormEncodeComponent(std::string_view text)
{
    return Encode(text, true);
}

std::string UrlEncoding::FormEncode(const std::map<std::string, std::string>& fields)
{
    std::string out;
    for (const auto& [name, value] : fields)
    {
        // Empty only before the first pair, since each pair adds at least '='.
        if (!out.empty())
            out += '&';
        out += FormEncodeComponent(name);
        out += '=';
        out += FormEncodeComponent(value);
    }
    return out;
}

} // namespace Engine
