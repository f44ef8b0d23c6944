#pragma once
// The bank the game plays with: balances in the save store under "simple_bank_money" (the
// default currency) or "simple_bank_money" + currency ID. Without a save store the balances
// read 0 and changes are not kept.

#include "framework/gameplay/Economy/BaseBank.h"

#include <string_view>

namespace MWGameplay
{

class LocalBank : public BaseBank
{
public:
    static constexpr std::string_view MONEY_KEY = "simple_bank_money";

    void AddMoney(int64_t money, std::optional<std::string_view> context, std::string_view rewardType,
                  std::string_view currencyID = {}) override;
    int64_t Money(std::string_view currencyID = {}) const override;
};

} // namespace MWGameplay
