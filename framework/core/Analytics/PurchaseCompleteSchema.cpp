/*
 * Formats the price as text first and then stores it with the other purchase details, all within
 * the constructor.
 */
#include "framework/core/Analytics/PurchaseCompleteSchema.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace MWAnalytics::Analytics
{

std::string PurchaseCompleteSchema::FormatF8(double value)
{
    // Otherwise to_chars would write "nan" or "inf" instead of digits.
    if (!std::isfinite(value))
        value = 0.0;
    // The largest double has 309 digits before the point; with a sign, the point and eight
    // decimals that makes 319 characters, so to_chars always has room.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 8);
    return std::string(buffer, result.ptr);
}

PurchaseCompleteSchema::PurchaseCompleteSchema(std::string productId, double price, int32_t quantity,
                                               std::string productCategory, std::string currencyCode)
    : ClosedSchema(std::string(EVENT_NAME))
{
    SetValue(PRODUCT_ID_KEY, std::move(productId));
    SetValue(PRICE_KEY, FormatF8(price));
    SetValue(CURRENCY_KEY, std::move(currencyCode));
    SetValue(QUANTITY_KEY, quantity);
    SetValue(CATEGORY_KEY, std::move(productCategory));
}

} // namespace MWAnalytics::Analytics
