/*
 * Decodes one code point by reading the sequence length from the lead byte, then adding six bits
 * from each continuation byte. The index moves past the whole sequence only after every check has
 * passed; a failed check moves it by one, so the next call can pick up a valid character right
 * after the bad byte.
 */
#include "platform/render/Utf8.h"

#include <cstdint>

namespace Engine
{

char32_t Utf8::Next(std::string_view text, size_t& index)
{
    const auto lead = static_cast<uint8_t>(text[index]);
    size_t length = 0;
    char32_t value = 0;
    // The smallest value that needs this length; anything lower is an overlong form. C0 80, for
    // example, decodes to 0, below 0x80.
    char32_t minimum = 0;
    if (lead < 0x80)
    {
        ++index;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0)
    {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    }
    else
    {
        ++index;
        return REPLACEMENT;
    }
    // Checked before the loop, so that it cannot read past the end of the text.
    if (index + length > text.size())
    {
        ++index;
        return REPLACEMENT;
    }
    for (size_t i = 1; i < length; ++i)
    {
        const auto next = static_cast<uint8_t>(text[index + i]);
        if ((next & 0xC0) != 0x80)
        {
            ++index;
            return REPLACEMENT;
        }
        // For E2 82 AC the value goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    {
        ++index;
        return REPLACEMENT;
    }
    index += length;
    return value;
}

} // namespace Engine
