#pragma once
// The bank of the player's coins: a scene singleton reached through BaseBank::Instance(), made
// concrete by LocalBank. A currency is named by a string; the empty string is the default
// currency. Every change of a balance is announced through MoneyValueChanged.

#include "framework/core/Utils/MonoSingleton.h"
#include "platform/events/Event.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace MWGameplay
{

class BaseBank : public MWCore::Utils::MonoSingleton<BaseBank>
{
public:
    // (new balance, currency, change)
    static inline Engine::Event<int64_t, const std::string&, int64_t> MoneyValueChanged{
        Engine::EventScope::STATIC};

    // Adds `money` (negative takes away) to the currency's balance. `context` names what paid
    // it, for analytics; none means the change is not reported.
    virtual void AddMoney(int64_t money, std::optional<std::string_view> context, std::string_view rewardType,
                          std::string_view currencyID = {}) = 0;
    virtual int64_t Money(std::string_view currencyID = {}) const = 0;
    virtual bool CanAfford(int64_t cost, std::string_view currencyID = {}) const
    {
        return Money(currencyID) >= cost;
    }

protected:
    void Init() override {}
};

} // namespace MWGameplay
