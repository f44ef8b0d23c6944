#pragma once
// "shop_cosmetic": a cosmetic bought or unlocked in the shop. The caller closes it (Close()).
// generic_string_0 = customisation type, generic_string_1 = customisation ID, generic_bool_0 =
// bought by video, generic_bool_1 = random unlock, generic_int_0 = cost, generic_int_1 =
// remaining balance, generic_int_2 / generic_int_3 = current level / stage.

#include "game/Analytics/AnalyticsObjectBase.h"

#include <cstdint>
#include <string>
#include <string_view>

class ShopCosmeticAnalytics : public AnalyticsObjectBase
{
public:
    static constexpr std::string_view EVENT_NAME = "shop_cosmetic";

    ShopCosmeticAnalytics(const std::string& customisationId, const std::string& customisationType,
                          int32_t cost, int32_t remainingBalance, bool isRvPurchase, bool isRandomUnlock);
};
