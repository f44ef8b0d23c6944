/*
 * Keeps no balance of its own: each call reads or writes the save store reached through Atrium,
 * and a change is then announced to listeners.
 */
#include "framework/gameplay/Economy/LocalBank.h"

#include "platform/core/Mathf.h"

#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Atrium/CoreAccess.h"

#include <string>

namespace MWGameplay
{

void LocalBank::AddMoney(int64_t money, std::optional<std::string_view>, std::string_view,
                         std::string_view currencyID)
{
    const int64_t total = Engine::Mathf::SaturatingAdd(Money(currencyID), money);
    // Stored before the announcement, so a listener that calls Money() in response already reads
    // the new balance.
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
