/*
 * Turns numbers into text by a custom format such as "#,##0.0#", and fills numbered places such as
 * "{0}" in a template. Both Number overloads parse the format into a shape, produce plain digits
 * without a sign, and pass them to one assembler that trims, pads, groups and adds the literal
 * text. The double overload rounds to the format's decimals first; the integer one never goes
 * through floating point, so large amounts keep every digit. Composite takes arguments that are
 * already text.
 */
#include "framework/gameplay/Upgrades/UpgradeTextFormat.h"

#include <cmath>
#include <cstdio>

namespace MWGameplay
{
namespace
{
// A custom numeric format taken apart: the literal text around the number and the shape of
// the number itself.
struct UpgradeNumberShape
{
    std::string prefix;
    std::string suffix;
    int32_t minIntegerDigits = 0;
    int32_t minDecimals = 0;
    int32_t maxDecimals = 0;
    bool grouping = false;
    bool valid = false;
};

bool IsUpgradeFormatPlaceholder(char c)
{
    return c == '0' || c == '#';
}

// Everything before the first '0' or '#' is prefix and everything after the last is suffix; other
// characters between them are dropped. "#,##0" gives grouping with one required digit, and "0.0#"
// gives one to two decimals.
UpgradeNumberShape ParseUpgradeNumberFormat(std::string_view format)
{
    UpgradeNumberShape shape;
    size_t first = format.find_first_of("0#");
    // Without a digit placeholder the shape stays invalid, and the callers then return the format
    // itself as the text.
    if (first == std::string_view::npos)
        return shape;
    size_t last = format.find_last_of("0#");
    shape.valid = true;
    shape.prefix = std::string(format.substr(0, first));
    shape.suffix = std::string(format.substr(last + 1));
    bool decimals = false;
    for (size_t i = first; i <= last; ++i)
    {
        const char c = format[i];
        if (c == '.')
            decimals = true;
        else if (c == ',' && !decimals)
            shape.grouping = true;
        else if (IsUpgradeFormatPlaceholder(c) && decimals)
        {
            ++shape.maxDecimals;
            // A '0' makes every decimal place up to it required, so "0.#0" shows two decimals at
            // all times.
            if (c == '0')
                shape.minDecimals = shape.maxDecimals;
        }
        else if (c == '0')
            ++shape.minIntegerDigits;
        else if (c == '#' && shape.minIntegerDigits > 0)
            ++shape.minIntegerDigits; // "0#0": every place after the first zero is shown
    }
    return shape;
}

std::string GroupUpgradeDigits(const std::string& digits)
{
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    // The size of the short first group, 0 when the digits divide evenly: "1234567" has a lead of
    // 1 and becomes "1,234,567".
    const size_t lead = digits.size() % 3;
    for (size_t i = 0; i < digits.size(); ++i)
    {
        // Adding 3 before subtracting keeps the unsigned sum from wrapping. For "12345" the lead
        // is 2, and at i = 1 a wrapped -1 would be divisible by 3 and put a comma after the first
        // digit.
        if (i != 0 && (i + 3 - lead) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

// The number from its integer digits and decimal digits (both without sign).
std::string AssembleUpgradeNumber(const UpgradeNumberShape& shape, bool negative, std::string integer,
                                  std::string decimals)
{
    // Drops optional zeros only: "50" under "0.##" becomes "5", while under "0.00" both digits
    // stay.
    while (static_cast<int32_t>(decimals.size()) > shape.minDecimals && !decimals.empty() &&
           decimals.back() == '0')
        decimals.pop_back();
    // Strips all leading zeros, then pads back to the required count, so a zero value shows "0"
    // under "0" but no digit under "#".
    size_t nonZero = integer.find_first_not_of('0');
    integer = nonZero == std::string::npos ? std::string() : integer.substr(nonZero);
    while (static_cast<int32_t>(integer.size()) < shape.minIntegerDigits)
        integer.insert(integer.begin(), '0');
    const bool zero = integer.find_first_not_of('0') == std::string::npos &&
                      decimals.find_first_not_of('0') == std::string::npos;
    std::string text = shape.prefix;
    // The sign depends on the digits left after rounding, so -0.4 under "0" reads "0", not "-0".
    if (negative && !zero)
        text += '-';
    text += shape.grouping ? GroupUpgradeDigits(integer) : integer;
    if (!decimals.empty())
    {
        text += '.';
        text += decimals;
    }
    text += shape.suffix;
    return text;
}
} // namespace

std::string UpgradeTextFormat::Number(double value, std::string_view numberFormat)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    const UpgradeNumberShape shape = ParseUpgradeNumberFormat(numberFormat);
    if (!shape.valid)
    {
        char general[32];
        std::snprintf(general, sizeof general, "%.15G", value);
        return numberFormat.empty() ? std::string(general) : std::string(numberFormat);
    }
    const double scale = std::pow(10.0, shape.maxDecimals);
    // Scaling first makes the wanted decimals part of a whole number: 1234.5 under "#,##0.##"
    // becomes 123450, which splits into "1234" and "50" and ends as "1,234.5".
    const double magnitude = std::round(std::fabs(value) * scale); // halves away from zero
    // The largest finite double has 309 digits before the point, so the buffer holds it with its
    // terminator.
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", magnitude);
    std::string all = digits;
    const size_t decimalCount = static_cast<size_t>(shape.maxDecimals);
    // Ensures at least one integer digit before the split: 0.05 under "0.00" gives "5", padded to
    // "005", then "0" and "05".
    while (all.size() <= decimalCount)
        all.insert(all.begin(), '0');
    return AssembleUpgradeNumber(shape, value < 0, all.substr(0, all.size() - decimalCount),
                                 all.substr(all.size() - decimalCount));
}

std::string UpgradeTextFormat::Number(int64_t value, std::string_view numberFormat)
{
    const UpgradeNumberShape shape = ParseUpgradeNumberFormat(numberFormat);
    if (!shape.valid)
        return numberFormat.empty() ? std::to_string(value) : std::string(numberFormat);
    // The magnitude as unsigned, so that the lowest value has one too.
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    // A whole number has only zero decimals, which the assembler trims to the required ones: 5
    // gives "5.00" under "0.00" and "5" under "0.##".
    return AssembleUpgradeNumber(shape, value < 0, std::to_string(magnitude),
                                 std::string(static_cast<size_t>(shape.maxDecimals), '0'));
}

std::string UpgradeTextFormat::Composite(std::string_view format, std::span<const std::string> arguments)
{
    std::string text;
    text.reserve(format.size() + 16);
    size_t i = 0;
    while (i < format.size())
    {
        const char c = format[i];
        // Doubled braces are handled before places, so "{{0}}" comes out as the literal "{0}".
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c)
        {
            text += c;
            i += 2;
            continue;
        }
        if (c == '{')
        {
            const size_t close = format.find('}', i + 1);
            const std::string_view inside =
                close == std::string_view::npos ? std::string_view() : format.substr(i + 1, close - i - 1);
            size_t index = 0;
            // At most nine digits are accepted, which keeps the index from overflowing even a
            // 32-bit size_t.
            bool valid = !inside.empty() && inside.size() <= 9;
            for (char digit : inside)
            {
                if (digit < '0' || digit > '9')
                {
                    valid = false;
                    break;
                }
                index = index * 10 + static_cast<size_t>(digit - '0');
            }
            if (valid && index < arguments.size())
            {
                // The argument is appended without being scanned again, so braces inside it stay
                // literal.
                text += arguments[index];
                i = close + 1;
                continue;
            }
        }
        // A brace that opens no usable place, as in "{}", "{x}" or an index past the arguments, is
        // copied as it is and scanning goes on with the next character.
        text += c;
        ++i;
    }
    return text;
}

} // namespace MWGameplay
