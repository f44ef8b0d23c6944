#pragma once
// "purchase_complete": an in-app purchase went through (restorations are not reported). The
// price travels as fixed-point text with eight decimals, so that no rounding of the number on
// the way changes an amount of money.

#include "framework/core/Analytics/ClosedSchema.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace MWAnalytics::Analytics
{

class PurchaseCompleteSchema : public ClosedSchema
{
public:
    static constexpr std::string_view EVENT_NAME = "purchase_complete";

    static constexpr std::string_view PRODUCT_ID_KEY = "app_purchase_product_id";
    static constexpr std::string_view PRICE_KEY = "app_purchase_price";
    static constexpr std::string_view CURRENCY_KEY = "app_purchase_currency";
    static constexpr std::string_view QUANTITY_KEY = "app_purchase_quantity";
    static constexpr std::string_view CATEGORY_KEY = "app_purchase_category";

    PurchaseCompleteSchema(std::string productId, double price, int32_t quantity, std::string productCategory,
                           std::string currencyCode);

    // "0.99000000": fixed point, eight decimals, '.' whatever the locale; "0.00000000" for a
    // value that is not finite.
    static std::string FormatF8(double value);
};

} // namespace MWAnalytics::Analytics
