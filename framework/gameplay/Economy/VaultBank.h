#pragma once
// A bank whose balances belong to a server market service. The balances are not read here
// (Money is 0), so a change only announces the balance it would give; nothing is stored. The
// market's notifications make the bank announce its default balance again.

#include "framework/gameplay/Economy/BaseBank.h"
#include "platform/scene/Fields.h"

#include <string>
#include <string_view>

namespace MWGameplay
{

class VaultBank : public BaseBank
{
public:
    static constexpr std::string_view OVERRIDE_MONEY_DESCRIPTION = "OverrideMoney";

    void Reflect(Engine::Fields& fields) override;

    void AddMoney(int64_t money, std::optional<std::string_view> context, std::string_view rewardType,
                  std::string_view currencyID = {}) override;
    void OverrideMoney(int64_t money, std::string_view currencyId = {}) override;
    bool Purchase(int64_t cost, std::string_view description, std::string_view currencyID = {}) override;
    int64_t Money(std::string_view currencyID = {}) const override;

    const std::string& DefaultCurrency() const { return m_defaultCurrency; }
    void SetDefaultCurrency(std::string currency) { m_defaultCurrency = std::move(currency); }

protected:
    void Init() override;
    void OnDestroy() override;

private:
    void MarketEventsOnCurrencyUpdated();
    // The given currency, or the default one when none is given.
    std::string_view CurrencyOrDefault(std::string_view currencyID) const;

    std::string m_defaultCurrency;
};

} // namespace MWGameplay
