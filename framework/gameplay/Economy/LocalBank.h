#pragma once
// The bank the game plays with: balances in the save store under "simple_bank_money" (the
// default currency) or "simple_bank_money" + currency ID. Every change is saved at once (an
// explicit save of the store), so that a reward or a purchase survives a kill right after it.
// Without a save store the balances read 0 and changes are not kept.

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
    void OverrideMoney(int64_t money, std::string_view currencyId = {}) override;
    bool Purchase(int64_t cost, std::string_view description, std::string_view currencyID = {}) override;
    int64_t Money(std::string_view currencyID = {}) const override;

protected:
    // Announces the stored balance, so that counters show it, and starts the per-stage tracking.
    void Init() override;
    void OnDestroy() override;

private:
    static void Store(int64_t money, std::string_view currencyID);
};

} // namespace MWGameplay
