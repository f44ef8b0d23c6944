// The market-held bank: it stores nothing, announces the balances a change would give in the
// default currency when none is named, and re-announces on the market's notifications.

#include "support/TestWorld.h"

#include "framework/gameplay/Economy/VaultBank.h"
#include "framework/gameplay/Economy/VaultMarketEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace
{
using MWGameplay::BaseBank;
using MWGameplay::VaultBank;
using MWGameplay::VaultMarketEvents;
using Change = std::tuple<int64_t, std::string, int64_t>;

// Listens before a bank exists, so the announcement a bank makes on coming up is recorded as well.
class VaultBankTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        BaseBank::MoneyValueChanged.Subscribe(
            [this](int64_t total, const std::string& currency, int64_t change)
            { m_changes.emplace_back(total, currency, change); });
    }
    std::vector<Change> m_changes;
};

TEST_F(VaultBankTest, AnnouncesChangesInItsDefaultCurrencyAndStoresNothing)
{
    Engine::GameObject* object = Engine::GameObject::Create("Bank");
    // Kept inactive until the default currency is set, so the bank is already configured when it
    // wakes.
    object->SetActive(false);
    auto* bank = object->AddComponent<VaultBank>();
    bank->SetDefaultCurrency("gold");
    object->SetActive(true);

    // The announced total is the balance read from the market, 0, plus the amount: 30 here and 4
    // for the gems. Nothing is kept, so the totals do not build up.
    bank->AddMoney(30, "none", "collect");
    bank->AddMoney(4, "none", "collect", "gems");
    EXPECT_TRUE(bank->Purchase(0, "free"));
    EXPECT_FALSE(bank->Purchase(1, "upgrade")) << "the market balance reads 0 here";
    EXPECT_FALSE(bank->Purchase(-1, "refund"));
    // The 99 shows up neither in the balance nor in an announcement below.
    bank->OverrideMoney(99);
    VaultMarketEvents::CurrencyUpdated.Send();
    VaultMarketEvents::ProductsFetched.Send();

    EXPECT_EQ(bank->Money(), 0);
    // The first entry comes before the calls above. The two refused purchases leave no entry.
    EXPECT_EQ(
        m_changes,
        (std::vector<Change>{
            {0, "", 0}, {30, "gold", 30}, {4, "gems", 4}, {0, "gold", 0}, {0, "gold", 0}, {0, "gold", 0}}));

    // Destroying the bank must end its market subscriptions, so the notification that follows adds
    // no seventh entry.
    World().DestroyImmediate(object);
    VaultMarketEvents::ProductPurchased.Send();
    EXPECT_EQ(m_changes.size(), 6u) << "a destroyed bank no longer listens";
}
} // namespace
