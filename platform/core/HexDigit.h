#pragma once
// The value of one hexadecimal digit, either case, as colour strings and "\u" escapes use them.

namespace Engine
{

class HexDigit
{
public:
    // 0 to 15, or -1 when the character is not a hexadecimal digit.
    static constexpr int Value(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }
};

} // namespace Engine
