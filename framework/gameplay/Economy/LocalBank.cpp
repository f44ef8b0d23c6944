#include "framework/gameplay/Economy/LocalBank.h"

#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Atrium/CoreAccess.h"

#include <limits>
#include <string>

namespace MWGameplay
{
namespace
{
// Balances stop at the ends of the range rather than wrap.
int64_t SaturatingAdd(int64_t a, int64_t b)
{
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}
} // namespace

void LocalBank::AddMoney(int64_t money, std::optional<std::string_view>, std::string_view,
                         std::string_view currencyID)
{
    const int64_t total = SaturatingAdd(Money(currencyID), money);
    if (MWCore::CoreAccess* core = MWCore::Atrium::Core())
        core->SetLong(MONEY_KEY, total, currencyID);
    // The earned-currency analytics record goes here once analytics exists.
    MoneyValueChanged.Send(total, std::string(currencyID), money);
}

int64_t LocalBank::Money(std::string_view currencyID) const
{
    MWCore::CoreAccess* core = MWCore::Atrium::Core();
    return core ? core->GetLong(MONEY_KEY, 0, currencyID) : 0;
}

} // namespace MWGameplay
